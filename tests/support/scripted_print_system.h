#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/qt/print_system.h"

namespace support {

struct SentJob {
    QString queue;
    QString title;
    QByteArray pdf;
};

// A print system with the queues a test gives it, reachable unless the test
// says why not. A listed queue without a state of its own is ready; every job sent is kept and
// answered with `answer`.
class ScriptedPrintSystem : public platform::PrintSystem {
  public:
    QStringList queueNames;
    QString defaultName;
    QMap<QString, platform::QueueState> states;
    std::optional<QMarginsF> margins;
    platform::JobSubmission answer{true, 17, QString()};
    std::vector<SentJob> sent;
    mutable QStringList asked;  // the queues whose state was asked for
    std::optional<QString> unreachableBecause;

    std::optional<QString> unreachable() const override { return unreachableBecause; }
    QStringList queues() const override { return queueNames; }
    QString defaultQueue() const override { return defaultName; }
    platform::QueueState queueState(const QString& queue) const override {
        asked.append(queue);
        if (states.contains(queue)) {
            return states.value(queue);
        }
        return {queueNames.contains(queue), true, false, QString()};
    }
    std::optional<QMarginsF> a4Margins(const QString&) const override { return margins; }
    platform::JobSubmission submitPdf(const QString& queue, const QString& title,
                                      const QByteArray& pdf) override {
        sent.push_back({queue, title, pdf});
        return answer;
    }
};

}  // namespace support
