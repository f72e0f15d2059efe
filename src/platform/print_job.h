#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/canvas.h"

namespace platform {

struct [[nodiscard]] PrintOutcome {
    bool ok = true;
    QString pdfFile;  // set when the page went to a PDF instead of a printer
    QString message;  // German: where the page went, or why it failed
};

// One print job of pages. The first page exists when the job is made;
// finish() ejects the last page and ends the job.
class PrintJob {
  public:
    virtual ~PrintJob() = default;
    virtual Canvas& page() = 0;
    virtual void newPage() = 0;
    // The width of the printable area in twips; 0 when the job cannot say.
    virtual double printableWidthTwips() const { return 0; }
    // The height of the printable area in twips; 0 when the job cannot say.
    virtual double printableHeightTwips() const { return 0; }
    virtual PrintOutcome finish() = 0;
};

// The printable area of a job's pages in twips; for a job that cannot say,
// an A4 page less a quarter inch at each edge.
inline double pageWidthTwips(const PrintJob& job) {
    return job.printableWidthTwips() > 0 ? job.printableWidthTwips() : 11906 - 720;
}
inline double pageHeightTwips(const PrintJob& job) {
    return job.printableHeightTwips() > 0 ? job.printableHeightTwips() : 16838 - 720;
}

// The system's printer: its fonts, and jobs on it.
class Printer {
  public:
    virtual ~Printer() = default;
    virtual QStringList fontNames() const = 0;
    // The family the system offers as its fixed-pitch font; empty when it
    // names none.
    virtual QString fixedFontName() const { return QString(); }
    virtual std::unique_ptr<PrintJob> startJob(const QString& documentName) = 0;
};

}  // namespace platform
