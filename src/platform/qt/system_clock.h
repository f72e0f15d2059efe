#pragma once

#include "platform/clock.h"

namespace platform {

// The computer's date and Qt's global random generator.
class SystemClock final : public Clock {
  public:
    QDate today() const override;
    double random() override;
};

}  // namespace platform
