#pragma once

#include <QDateTime>
#include <QPainter>
#include <QSizeF>
#include <QString>
#include <memory>

#include "platform/print_job.h"
#include "platform/qt/qt_canvas.h"

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;
class QSaveFile;
class QWidget;

namespace platform {

enum class PrintTarget {
    DefaultPrinter,  // the system's default printer; a PDF when there is none
    PdfOnly,         // always a PDF (tests, machines without a print system)
};

// One print job on A4: the default printer's, or a PDF written through
// QSaveFile into the output directory, so a failed job leaves no
// half-written file. The page canvas starts at the top left of the
// printable area.
class QtPrintJob final : public PrintJob {
  public:
    QtPrintJob(const QString& documentName, const QString& outputDirectory, PrintTarget target);
    ~QtPrintJob() override;
    QtPrintJob(const QtPrintJob&) = delete;
    QtPrintJob& operator=(const QtPrintJob&) = delete;

    Canvas& page() override { return *canvas_; }
    void newPage() override;
    PrintOutcome finish() override;

    QtCanvas& pageCanvas() { return *canvas_; }
    // The printable area of a page in twips.
    QSizeF pageSizeTwips() const;
    double printableWidthTwips() const override { return pageSizeTwips().width(); }
    int pageCount() const { return pageCount_; }
    bool toPdf() const { return !pdfPath_.isEmpty(); }

  private:
    void startPdf(const QString& documentName, const QString& outputDirectory);
    void startPrinter(const QString& documentName);

    std::unique_ptr<QSaveFile> pdfFile_;
    std::unique_ptr<QPdfWriter> pdfWriter_;
    std::unique_ptr<QPrinter> printer_;
    QPagedPaintDevice* device_ = nullptr;
    QPainter painter_;
    std::unique_ptr<QtCanvas> canvas_;
    QString pdfPath_;
    QString printerName_;
    QString startFailure_;
    int pageCount_ = 1;
    bool finished_ = false;
    PrintOutcome outcome_;
};

// The system's printer, or PDF files in `outputDirectory` (the data
// directory) when the system has none.
class QtPrinter final : public Printer {
  public:
    explicit QtPrinter(QString outputDirectory, PrintTarget target = PrintTarget::DefaultPrinter);

    QStringList fontNames() const override;
    std::unique_ptr<PrintJob> startJob(const QString& documentName) override;

  private:
    QString outputDirectory_;
    PrintTarget target_;
};

// The bare name of the PDF for a document printed at `when`:
// "Flugplan" at 22.12.2026 13:30:00 gives "flugplan-2026-12-22-133000.pdf".
// Anything but letters and digits in the document name becomes a dash, so
// the name can never point outside the output directory.
QString pdfFileName(const QString& documentName, const QDateTime& when);

// Prints the hardcopy of a window onto the job's current page: the window
// as it is on the screen, with its visible controls, at its screen size
// (15 twips per pixel) and shrunk to fit when larger than the page. False
// when the job cannot take a picture of a window (it is no Qt print job).
bool printHardcopy(PrintJob& job, QWidget& window);

}  // namespace platform
