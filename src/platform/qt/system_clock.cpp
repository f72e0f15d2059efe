#include "platform/qt/system_clock.h"

#include <QRandomGenerator>

namespace platform {

QDate SystemClock::today() const {
    return QDate::currentDate();
}

double SystemClock::random() {
    return QRandomGenerator::global()->generateDouble();
}

}  // namespace platform
