#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "platform/print_job.h"
#include "support/recording_canvas.h"

namespace support {

// A print job that keeps its pages as recording canvases.
class KeptPrintJob : public platform::PrintJob {
  public:
    KeptPrintJob() { pages_.push_back(std::make_unique<RecordingCanvas>()); }
    platform::Canvas& page() override { return *pages_.back(); }
    void newPage() override { pages_.push_back(std::make_unique<RecordingCanvas>()); }
    platform::PrintOutcome finish() override {
        finished_ = true;
        return {};
    }
    double printableWidthTwips() const override { return printableWidth; }
    double printableHeightTwips() const override { return printableHeight; }
    double printableWidth = 0;  // unknown unless a test sets it
    double printableHeight = 0;

    int pageCount() const { return int(pages_.size()); }
    const RecordingCanvas& pageAt(int index) const { return *pages_.at(index); }
    RecordingCanvas& lastPage() { return *pages_.back(); }
    bool finished() const { return finished_; }

  private:
    std::vector<std::unique_ptr<RecordingCanvas>> pages_;
    bool finished_ = false;
};

// A printer whose jobs are kept; it offers a fixed list of fonts.
class KeptPrinter : public platform::Printer {
  public:
    QStringList fonts = {QStringLiteral("Arial"), QStringLiteral("Courier New"),
                         QStringLiteral("Times New Roman")};
    std::vector<KeptPrintJob*> jobs;  // owned by whoever started them

    QStringList fontNames() const override { return fonts; }
    std::unique_ptr<platform::PrintJob> startJob(const QString&) override {
        auto job = std::make_unique<KeptPrintJob>();
        jobs.push_back(job.get());
        return job;
    }
};

// A printer that keeps every job itself, so that its pages can be looked at
// after the window that printed them has let go of the job.
class KeepingPrinter : public platform::Printer {
  public:
    std::vector<std::unique_ptr<KeptPrintJob>> jobs;

    QStringList fontNames() const override { return {QStringLiteral("Arial")}; }
    std::unique_ptr<platform::PrintJob> startJob(const QString&) override {
        jobs.push_back(std::make_unique<KeptPrintJob>());
        return std::make_unique<Handle>(*jobs.back());
    }

  private:
    class Handle : public platform::PrintJob {
      public:
        explicit Handle(KeptPrintJob& job) : job_(job) {}
        platform::Canvas& page() override { return job_.page(); }
        void newPage() override { job_.newPage(); }
        platform::PrintOutcome finish() override { return job_.finish(); }

      private:
        KeptPrintJob& job_;
    };
};

}  // namespace support
