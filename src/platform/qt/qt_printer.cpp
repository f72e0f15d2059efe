#include "platform/qt/qt_printer.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/dialogs.h"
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

// The PDFs of jobs still open: their files appear only when they finish.
QSet<QString>& pathsInUse() {
    static QSet<QString> paths;
    return paths;
}

// Two jobs within the same second must not overwrite each other.
QString freePdfPath(const QString& directory, const QString& documentName) {
    const QString name = pdfFileName(documentName, QDateTime::currentDateTime());
    const QDir dir(directory);
    QString path = dir.filePath(name);
    for (int n = 2; QFileInfo::exists(path) || pathsInUse().contains(path); ++n) {
        path = dir.filePath(name.chopped(4) + QStringLiteral("-%1.pdf").arg(n));
    }
    return path;
}

QString pagesWritten(int pages, const QString& file) {
    if (pages == 1) {
        return QStringLiteral("Die Seite wurde in die Datei \"%1\" geschrieben.").arg(file);
    }
    return QStringLiteral("Die %1 Seiten wurden in die Datei \"%2\" geschrieben.")
        .arg(pages)
        .arg(file);
}

}  // namespace

QString pdfFileName(const QString& documentName, const QDateTime& when) {
    return baseNameOf(documentName) + when.toString(QStringLiteral("-yyyy-MM-dd-HHmmss")) +
           QStringLiteral(".pdf");
}

QtPrintJob::QtPrintJob(const QString& documentName, const QString& outputDirectory,
                       PrintTarget target) {
    if (target == PrintTarget::DefaultPrinter && !QPrinterInfo::defaultPrinter().isNull()) {
        startPrinter(documentName);
    } else {
        startPdf(documentName, outputDirectory);
    }
    const double dpi = device_ ? device_->logicalDpiX() : TWIPS_PER_INCH;
    canvas_ = std::make_unique<QtCanvas>(painter_, dpi / TWIPS_PER_INCH, WHITE);
}

void QtPrintJob::startPdf(const QString& documentName, const QString& outputDirectory) {
    pdfPath_ = freePdfPath(outputDirectory, documentName);
    pathsInUse().insert(pdfPath_);
    pdfFile_ = std::make_unique<QSaveFile>(pdfPath_);
    if (!pdfFile_->open(QIODevice::WriteOnly)) {
        startFailure_ = pdfFile_->errorString();
        return;
    }
    pdfWriter_ = std::make_unique<QPdfWriter>(pdfFile_.get());
    pdfWriter_->setTitle(documentName);
    pdfWriter_->setCreator(APPLICATION_TITLE);
    pdfWriter_->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(PDF_MARGIN_MM, PDF_MARGIN_MM, PDF_MARGIN_MM, PDF_MARGIN_MM),
                    QPageLayout::Millimeter));
    device_ = pdfWriter_.get();
    if (!painter_.begin(device_)) {
        startFailure_ = QStringLiteral("PDF nicht angelegt");
    }
}

void QtPrintJob::startPrinter(const QString& documentName) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    printerName_ = info.printerName();
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer_->setDocName(documentName);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageOrientation(QPageLayout::Portrait);
    printer_->setFullPage(false);
    device_ = printer_.get();
    if (!painter_.begin(device_)) {
        startFailure_ = QStringLiteral("Drucker nicht bereit");
    }
}

QtPrintJob::~QtPrintJob() {
    // The painter has to let go of the device before the device goes; an
    // unfinished PDF is thrown away with its QSaveFile.
    if (painter_.isActive()) {
        painter_.end();
    }
    canvas_.reset();
    pdfWriter_.reset();
    printer_.reset();
    pdfFile_.reset();
    pathsInUse().remove(pdfPath_);
}

QSizeF QtPrintJob::pageSizeTwips() const {
    if (!device_) {
        return {};
    }
    const double scale = canvas_->unitsPerTwip();
    return QSizeF(device_->width() / scale, device_->height() / scale);
}

void QtPrintJob::newPage() {
    if (finished_ || !painter_.isActive()) {
        return;
    }
    device_->newPage();
    ++pageCount_;
    canvas_->moveTo(0, 0);
}

PrintOutcome QtPrintJob::finish() {
    if (finished_) {
        return outcome_;
    }
    finished_ = true;
    const bool drawn = painter_.isActive() && painter_.end();
    if (toPdf()) {
        const QString file = QFileInfo(pdfPath_).fileName();
        const bool written = drawn && startFailure_.isEmpty() && pdfFile_->commit();
        outcome_.pdfFile = written ? file : QString();
        outcome_.ok = written;
        outcome_.message =
            written ? QStringLiteral("Kein Drucker gefunden. ") + pagesWritten(pageCount_, file)
                    : QStringLiteral(
                          "Kein Drucker gefunden, und die Datei \"%1\" konnte nicht "
                          "geschrieben werden.")
                          .arg(file);
    } else {
        outcome_.ok = drawn && startFailure_.isEmpty();
        outcome_.message =
            outcome_.ok
                ? QStringLiteral("Der Ausdruck wurde an den Drucker \"%1\" gegeben.")
                      .arg(printerName_)
                : QStringLiteral("Der Drucker \"%1\" konnte nicht drucken.").arg(printerName_);
    }
    return outcome_;
}

QtPrinter::QtPrinter(QString outputDirectory, PrintTarget target)
    : outputDirectory_(std::move(outputDirectory)), target_(target) {}

QStringList QtPrinter::fontNames() const {
    QStringList names;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family)) {
            names.append(family);
        }
    }
    return names;
}

std::unique_ptr<PrintJob> QtPrinter::startJob(const QString& documentName) {
    return std::make_unique<QtPrintJob>(documentName, outputDirectory_, target_);
}

bool printHardcopy(PrintJob& job, QWidget& window) {
    auto* qtJob = dynamic_cast<QtPrintJob*>(&job);
    if (qtJob == nullptr) {
        return false;
    }
    QtCanvas& canvas = qtJob->pageCanvas();
    const double unitsPerPixel = canvas.unitsPerTwip() * TWIPS_PER_PIXEL;
    canvas.paintWith([&](QPainter& painter) {
        const QPaintDevice* page = painter.device();
        double scale = unitsPerPixel;
        if (window.width() > 0 && window.height() > 0) {
            scale = std::min({scale, page->width() / double(window.width()),
                              page->height() / double(window.height())});
        }
        painter.scale(scale, scale);
        window.render(&painter, QPoint(), QRegion(),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    });
    return true;
}

}  // namespace platform
