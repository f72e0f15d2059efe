#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// What the print system says about one of its queues.
struct QueueState {
    bool exists = false;
    bool acceptingJobs = false;
    bool stopped = false;
    QString reason;  // the queue's own state message; may be empty
};

// What became of a job handed to a queue.
struct JobSubmission {
    bool accepted = false;
    int jobId = 0;   // the print system's number of the job, 0 when it has none
    QString reason;  // why the job was refused or ended at once; may be empty
};

// The print queues of the system and sending finished pages to them. The
// pages go as one PDF document, the form in which they are laid out.
class PrintSystem {
  public:
    virtual ~PrintSystem() = default;

    // Nothing when the print system answers; otherwise why it cannot be
    // reached (German, may be empty). Its queues are then unknown, however
    // many the user has set up.
    virtual std::optional<QString> unreachable() const = 0;

    virtual QStringList queues() const = 0;
    // The queue set as the default, or an empty text when none is.
    virtual QString defaultQueue() const = 0;
    virtual QueueState queueState(const QString& queue) const = 0;
    // The edges of an A4 page the queue's printer cannot reach, in points;
    // nothing when the printer does not say.
    virtual std::optional<QMarginsF> a4Margins(const QString& queue) const = 0;
    virtual JobSubmission submitPdf(const QString& queue, const QString& title,
                                    const QByteArray& pdf) = 0;
};

}  // namespace platform
