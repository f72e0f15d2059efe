#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QPainter>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <memory>

#include "platform/dialogs.h"
#include "platform/print_job.h"
#include "platform/qt/print_system.h"
#include "platform/qt/qt_canvas.h"

class QPdfWriter;
class QWidget;

namespace platform {

// One print job on A4. Its pages are laid out as a PDF; finish() hands
// them to a print queue — the default queue, or the only one when none is
// the default — or writes them through QSaveFile into the output directory
// when there is no queue to use, so a failed job leaves no half-written
// file. A print system that cannot be reached, a queue that is missing,
// refuses jobs or is stopped, and a job the queue turns down, are named in a
// question whether the pages are to be written to a PDF instead. The page canvas starts at the top
// left of the printable area.
class QtPrintJob final : public PrintJob {
  public:
    // Without a print system the job is a PDF. The questions go to
    // `dialogs`; while one is open, the PDF it offers is held in
    // `pdfPathsInUse` (shared by the jobs of one printer), so that another
    // job does not take the same name.
    explicit QtPrintJob(const QString& documentName, const QString& outputDirectory,
                        PrintSystem* printSystem = nullptr, Dialogs* dialogs = nullptr,
                        QSet<QString>* pdfPathsInUse = nullptr);
    ~QtPrintJob() override;
    QtPrintJob(const QtPrintJob&) = delete;
    QtPrintJob& operator=(const QtPrintJob&) = delete;

    Canvas& page() override { return *canvas_; }
    void newPage() override;
    PrintOutcome finish() override;
    // Ends the job by writing its pages through QSaveFile to `path`,
    // whatever the target: the one file a caller asked for by name.
    PrintOutcome finishAsPdf(const QString& path);

    QtCanvas& pageCanvas() { return *canvas_; }
    // The printable area of a page in twips.
    QSizeF pageSizeTwips() const;
    double printableWidthTwips() const override { return pageSizeTwips().width(); }
    double printableHeightTwips() const override { return pageSizeTwips().height(); }
    int pageCount() const { return pageCount_; }
    // The queue the pages go to; empty for a PDF.
    const QString& queue() const { return queue_; }

  private:
    void chooseQueue();
    PrintOutcome writeInstead() const;
    PrintOutcome offerPdf(const QString& problem) const;
    bool writePdf(const QString& path) const;

    QString documentName_;
    QString outputDirectory_;
    PrintSystem* printSystem_ = nullptr;
    Dialogs* dialogs_ = nullptr;
    QSet<QString>* pdfPathsInUse_ = nullptr;
    QString queue_;
    QString noQueue_;      // why there is no queue to use, for the message
    QString unreachable_;  // the print system did not answer, and why
    QByteArray document_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> pdfWriter_;
    QPainter painter_;
    std::unique_ptr<QtCanvas> canvas_;
    bool started_ = false;
    int pageCount_ = 1;
    bool finished_ = false;
    PrintOutcome outcome_;
};

// The system's print queues, or PDF files in `outputDirectory` (the
// documents folder) when the system has none to use. Messages name the
// whole path of the file.
class QtPrinter final : public Printer {
  public:
    // Every job a PDF (machines without a print system, tests).
    explicit QtPrinter(QString outputDirectory);
    // The system's print queues, questions in `dialogs`. Both outlive the
    // printer and its jobs.
    QtPrinter(QString outputDirectory, PrintSystem& printSystem, Dialogs& dialogs);

    QStringList fontNames() const override;
    QString fixedFontName() const override;
    // The job must not outlive the printer.
    std::unique_ptr<PrintJob> startJob(const QString& documentName) override;

  private:
    QString outputDirectory_;
    PrintSystem* printSystem_ = nullptr;
    Dialogs* dialogs_ = nullptr;
    QSet<QString> pdfPathsInUse_;
};

// Where the windows write a PDF for want of a printer: the user's documents
// folder (the XDG user directory, as Qt reads it) where it exists, else the
// home folder; never the hidden data directory.
QString documentsFolder();

// The bare name of the PDF for a document printed at `when`:
// "Flugplan" at 22.12.2026 13:30:00 gives "flugplan-2026-12-22-133000.pdf".
// Anything but letters and digits in the document name becomes a dash, so
// the name can never point outside the output directory.
QString pdfFileName(const QString& documentName, const QDateTime& when);

// Prints the hardcopy of a window onto the job's current page: the window
// as it is on the screen, with its visible controls, at its screen size
// (15 twips per pixel), with `above` and `below` (a caption, a footer; they
// may be hidden controls of the window) printed whole above and below it,
// and all of it shrunk to fit when larger than the printable area. False
// when the job cannot take a picture of a window (it is no Qt print job).
bool printHardcopy(PrintJob& job, QWidget& window, QWidget* above = nullptr,
                   QWidget* below = nullptr);

}  // namespace platform
