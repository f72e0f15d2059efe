#pragma once

#include "platform/qt/print_system.h"

namespace platform {

// The queues of the local print server, asked through libcups.
class CupsPrintSystem final : public PrintSystem {
  public:
    std::optional<QString> unreachable() const override;
    QStringList queues() const override;
    QString defaultQueue() const override;
    QueueState queueState(const QString& queue) const override;
    std::optional<QMarginsF> a4Margins(const QString& queue) const override;
    JobSubmission submitPdf(const QString& queue, const QString& title,
                            const QByteArray& pdf) override;
};

}  // namespace platform
