#include "platform/qt/qt_printer.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/text_file.h"
#include "platform/qt/twips.h"

namespace platform {

namespace {

// A quarter inch, about what a printer cannot reach at the edges; the PDF
// keeps it so that a printed PDF looks like a printed page.
constexpr double PDF_MARGIN_MM = 6.35;
constexpr double TWIPS_PER_INCH = 1440.0;

QString baseNameOf(const QString& documentName) {
    QString base;
    for (const QChar c : documentName.toLower()) {
        if (c == QChar(u'ä')) {
            base += QStringLiteral("ae");
        } else if (c == QChar(u'ö')) {
            base += QStringLiteral("oe");
        } else if (c == QChar(u'ü')) {
            base += QStringLiteral("ue");
        } else if (c == QChar(u'ß')) {
            base += QStringLiteral("ss");
        } else if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            base += c;
        } else if (!base.endsWith(QLatin1Char('-'))) {
            base += QLatin1Char('-');
        }
    }
    while (base.startsWith(QLatin1Char('-'))) {
        base.remove(0, 1);
    }
    while (base.endsWith(QLatin1Char('-'))) {
        base.chop(1);
    }
    return base.isEmpty() ? QStringLiteral("ausdruck") : base;
}

// Two jobs within the same second must not overwrite each other. The PDFs
// of jobs still open are in `inUse`: their files appear only when they
// finish.
QString freePdfPath(const QString& directory, const QString& documentName,
                    const QSet<QString>* inUse) {
    const QString name = pdfFileName(documentName, QDateTime::currentDateTime());
    const QDir dir(directory);
    QString path = dir.filePath(name);
    for (int n = 2; QFileInfo::exists(path) || (inUse != nullptr && inUse->contains(path)); ++n) {
        path = dir.filePath(name.chopped(4) + QStringLiteral("-%1.pdf").arg(n));
    }
    return path;
}

// The whole path, so that the pilot finds the file.
QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString pagesWritten(int pages, const QString& file) {
    if (pages == 1) {
        return QStringLiteral("Die Seite wurde in die Datei \"%1\" geschrieben.").arg(file);
    }
    return QStringLiteral("Die %1 Seiten wurden in die Datei \"%2\" geschrieben.")
        .arg(pages)
        .arg(file);
}

QString reasonEnding(const QString& reason) {
    if (reason.isEmpty()) {
        return QStringLiteral(".");
    }
    const bool ended = reason.endsWith(QLatin1Char('.')) || reason.endsWith(QLatin1Char('!'));
    return QStringLiteral(": ") + reason + (ended ? QString() : QStringLiteral("."));
}

// Why the queue cannot take the pages now; empty when it can.
QString queueProblem(const QString& queue, const QueueState& state) {
    const QString printer = QStringLiteral("Der Drucker \"%1\" ").arg(queue);
    if (!state.exists) {
        return printer + QStringLiteral("wurde nicht gefunden.");
    }
    QString what;
    if (!state.acceptingJobs && state.stopped) {
        what = QStringLiteral("nimmt keine Aufträge an und ist angehalten");
    } else if (!state.acceptingJobs) {
        what = QStringLiteral("nimmt keine Aufträge an");
    } else if (state.stopped) {
        what = QStringLiteral("ist angehalten");
    } else {
        return QString();
    }
    return printer + what + reasonEnding(state.reason);
}

}  // namespace

QString pdfFileName(const QString& documentName, const QDateTime& when) {
    return baseNameOf(documentName) + when.toString(QStringLiteral("-yyyy-MM-dd-HHmmss")) +
           QStringLiteral(".pdf");
}

QtPrintJob::QtPrintJob(const QString& documentName, const QString& outputDirectory,
                       PrintSystem* printSystem, Dialogs* dialogs, QSet<QString>* pdfPathsInUse)
    : documentName_(documentName),
      outputDirectory_(outputDirectory),
      printSystem_(printSystem),
      dialogs_(dialogs),
      pdfPathsInUse_(pdfPathsInUse) {
    chooseQueue();
    // The page of a queue keeps the edges its printer cannot reach, as
    // QPrinter lays it out for that printer.
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(PDF_MARGIN_MM, PDF_MARGIN_MM, PDF_MARGIN_MM, PDF_MARGIN_MM),
                       QPageLayout::Millimeter);
    if (!queue_.isEmpty()) {
        if (const std::optional<QMarginsF> margins = printSystem_->a4Margins(queue_)) {
            layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, *margins,
                                 QPageLayout::Point);
        }
    }
    buffer_.setBuffer(&document_);
    buffer_.open(QIODevice::WriteOnly);
    pdfWriter_ = std::make_unique<QPdfWriter>(&buffer_);
    pdfWriter_->setTitle(documentName);
    pdfWriter_->setCreator(APPLICATION_TITLE);
    pdfWriter_->setPageLayout(layout);
    started_ = painter_.begin(pdfWriter_.get());
    canvas_ =
        std::make_unique<QtCanvas>(painter_, pdfWriter_->logicalDpiX() / TWIPS_PER_INCH, WHITE);
}

void QtPrintJob::chooseQueue() {
    if (printSystem_ == nullptr) {
        noQueue_ = QStringLiteral("Kein Drucker gefunden");
        return;
    }
    // Its queues are unknown then; "no printer" would tell the user to set
    // one up when the one set up only waits for the service.
    if (const std::optional<QString> why = printSystem_->unreachable()) {
        unreachable_ = QStringLiteral("Das Drucksystem ist nicht erreichbar") + reasonEnding(*why);
        return;
    }
    queue_ = printSystem_->defaultQueue();
    if (!queue_.isEmpty()) {
        return;
    }
    const QStringList queues = printSystem_->queues();
    if (queues.size() == 1) {
        queue_ = queues.first();
    } else if (queues.isEmpty()) {
        noQueue_ = QStringLiteral("Kein Drucker gefunden");
    } else {
        // Picking one of them could send the page to another room.
        noQueue_ = QStringLiteral(
                       "Kein Standarddrucker eingestellt (es sind mehrere Drucker "
                       "eingerichtet: %1)")
                       .arg(queues.join(QStringLiteral(", ")));
    }
}

QtPrintJob::~QtPrintJob() {
    // The painter has to let go of the device before the device goes.
    if (painter_.isActive()) {
        painter_.end();
    }
    canvas_.reset();
    pdfWriter_.reset();
}

QSizeF QtPrintJob::pageSizeTwips() const {
    const double scale = canvas_->unitsPerTwip();
    return QSizeF(pdfWriter_->width() / scale, pdfWriter_->height() / scale);
}

void QtPrintJob::newPage() {
    if (finished_ || !painter_.isActive()) {
        return;
    }
    pdfWriter_->newPage();
    ++pageCount_;
    canvas_->moveTo(0, 0);
}

bool QtPrintJob::writePdf(const QString& path) const {
    QSaveFile file(path);
    return common::openForSafeWrite(file) && file.write(document_) == document_.size() &&
           file.commit();
}

PrintOutcome QtPrintJob::writeInstead() const {
    const QString path = freePdfPath(outputDirectory_, documentName_, pdfPathsInUse_);
    const QString file = QFileInfo(path).fileName();
    if (!writePdf(path)) {
        return {false, QString(),
                noQueue_ + QStringLiteral(", und die Datei \"%1\" konnte nicht geschrieben werden.")
                               .arg(shownPath(path))};
    }
    return {true, file,
            noQueue_ + QStringLiteral(". ") + pagesWritten(pageCount_, shownPath(path))};
}

PrintOutcome QtPrintJob::offerPdf(const QString& problem) const {
    const QString path = freePdfPath(outputDirectory_, documentName_, pdfPathsInUse_);
    const QString file = QFileInfo(path).fileName();
    // Another job must not take the name while the question is open.
    if (pdfPathsInUse_ != nullptr) {
        pdfPathsInUse_->insert(path);
    }
    const QString offer =
        pageCount_ == 1
            ? QStringLiteral("Soll die Seite stattdessen in die Datei \"%1\" geschrieben werden?")
                  .arg(shownPath(path))
            : QStringLiteral(
                  "Sollen die %1 Seiten stattdessen in die Datei \"%2\" geschrieben werden?")
                  .arg(pageCount_)
                  .arg(shownPath(path));
    const Answer answer = dialogs_ != nullptr
                              ? dialogs_->message(problem + QStringLiteral("\n\n") + offer,
                                                  QStringLiteral("Drucken"), MB_YES_NO_STOP)
                              : Answer::No;
    PrintOutcome outcome;
    if (answer != Answer::Yes) {
        outcome = {false, QString(),
                   QStringLiteral("Es wurde nichts gedruckt und keine Datei geschrieben.")};
    } else if (writePdf(path)) {
        outcome = {true, file, pagesWritten(pageCount_, shownPath(path))};
    } else {
        outcome = {false, QString(),
                   QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.")
                       .arg(shownPath(path))};
    }
    if (pdfPathsInUse_ != nullptr) {
        pdfPathsInUse_->remove(path);
    }
    return outcome;
}

PrintOutcome QtPrintJob::finish() {
    if (finished_) {
        return outcome_;
    }
    finished_ = true;
    // The PDF is complete once the painter has ended.
    const bool laidOut = started_ && painter_.end();
    if (!laidOut) {
        outcome_.ok = false;
        outcome_.message =
            queue_.isEmpty()
                ? noQueue_ + QStringLiteral(", und die Seite konnte nicht angelegt werden.")
                : QStringLiteral("Der Drucker \"%1\" konnte nicht drucken.").arg(queue_);
        return outcome_;
    }
    if (!unreachable_.isEmpty()) {
        outcome_ = offerPdf(unreachable_);
        return outcome_;
    }
    if (queue_.isEmpty()) {
        outcome_ = writeInstead();
        return outcome_;
    }
    QString problem = queueProblem(queue_, printSystem_->queueState(queue_));
    if (problem.isEmpty()) {
        const JobSubmission job = printSystem_->submitPdf(queue_, documentName_, document_);
        if (job.accepted) {
            outcome_ = {
                true, QString(),
                QStringLiteral("Der Ausdruck wurde an den Drucker \"%1\" gegeben.").arg(queue_)};
            return outcome_;
        }
        problem = QStringLiteral("Der Drucker \"%1\" hat den Auftrag abgelehnt").arg(queue_) +
                  reasonEnding(job.reason);
    }
    outcome_ = offerPdf(problem);
    return outcome_;
}

PrintOutcome QtPrintJob::finishAsPdf(const QString& path) {
    if (finished_) {
        return outcome_;
    }
    finished_ = true;
    if (!started_ || !painter_.end()) {
        outcome_ = {false, QString(),
                    QStringLiteral("Die Seite für die Datei \"%1\" konnte nicht angelegt werden.")
                        .arg(path)};
    } else if (!writePdf(path)) {
        outcome_ = {false, QString(),
                    QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(path)};
    } else {
        outcome_ = {true, path, pagesWritten(pageCount_, path)};
    }
    return outcome_;
}

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

QtPrinter::QtPrinter(QString outputDirectory) : outputDirectory_(std::move(outputDirectory)) {}

QtPrinter::QtPrinter(QString outputDirectory, PrintSystem& printSystem, Dialogs& dialogs)
    : outputDirectory_(std::move(outputDirectory)),
      printSystem_(&printSystem),
      dialogs_(&dialogs) {}

QStringList QtPrinter::fontNames() const {
    QStringList names;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family)) {
            names.append(family);
        }
    }
    // Without any font file the system still lists its aliases ("Serif",
    // "Monospace"), which resolve to nothing and print black bars.
    const bool resolves = std::any_of(names.begin(), names.end(), [](const QString& family) {
        return !QFontInfo(QFont(family)).family().isEmpty();
    });
    return resolves ? names : QStringList();
}

QString QtPrinter::fixedFontName() const {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

std::unique_ptr<PrintJob> QtPrinter::startJob(const QString& documentName) {
    return std::make_unique<QtPrintJob>(documentName, outputDirectory_, printSystem_, dialogs_,
                                        &pdfPathsInUse_);
}

namespace {

// Three image pixels to a screen pixel: sharp on paper, and what the
// screen shows, clipped as the screen clips it (a list's last, partly
// visible row stays inside the list).
constexpr double HARDCOPY_PIXEL_RATIO = 3.0;

QImage hardcopyImage(QWidget& widget) {
    QImage image(QSize(int(std::ceil(widget.width() * HARDCOPY_PIXEL_RATIO)),
                       int(std::ceil(widget.height() * HARDCOPY_PIXEL_RATIO))),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(HARDCOPY_PIXEL_RATIO);
    image.fill(Qt::white);
    QPainter painter(&image);
    widget.render(&painter, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

}  // namespace

bool printHardcopy(PrintJob& job, QWidget& window, QWidget* above, QWidget* below) {
    auto* qtJob = dynamic_cast<QtPrintJob*>(&job);
    if (qtJob == nullptr) {
        return false;
    }
    std::vector<QImage> parts;
    for (QWidget* part : {above, &window, below}) {
        if (part != nullptr && part->width() > 0 && part->height() > 0) {
            parts.push_back(hardcopyImage(*part));
        }
    }
    double width = 0;
    double height = 0;
    for (const QImage& part : parts) {
        width = std::max(width, part.deviceIndependentSize().width());
        height += part.deviceIndependentSize().height();
    }
    QtCanvas& canvas = qtJob->pageCanvas();
    const double unitsPerPixel = canvas.unitsPerTwip() * TWIPS_PER_PIXEL;
    canvas.paintWith([&](QPainter& painter) {
        const QPaintDevice* page = painter.device();
        double scale = unitsPerPixel;
        if (width > 0 && height > 0) {
            scale = std::min({scale, page->width() / width, page->height() / height});
        }
        painter.scale(scale, scale);
        // A PDF would otherwise keep the picture as a JPEG, blurring the text.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        double top = 0;
        for (const QImage& part : parts) {
            painter.drawImage(QPointF(0, top), part);
            top += part.deviceIndependentSize().height();
        }
    });
    return true;
}

}  // namespace platform
