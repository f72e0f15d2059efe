#pragma once

#include <QDate>

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    // A uniform random number in [0, 1).
    virtual double random() = 0;
};

}  // namespace platform
