#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace support {

// Runs `act` on the modal box as soon as it is open; the code under test
// blocks in the box's exec() until then.
inline void whenModalOpens(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start(5);
}

}  // namespace support
