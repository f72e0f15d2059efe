#pragma once

#include <deque>

#include "platform/clock.h"

namespace support {

// A clock standing still on one date, with random numbers from a list
// (0 once the list is used up).
class FixedClock : public platform::Clock {
  public:
    explicit FixedClock(QDate date = QDate(2025, 7, 15)) : date_(date) {}
    QDate today() const override { return date_; }
    double random() override {
        if (randoms_.empty()) {
            return 0.0;
        }
        const double value = randoms_.front();
        randoms_.pop_front();
        return value;
    }
    void setToday(QDate date) { date_ = date; }
    void addRandom(double value) { randoms_.push_back(value); }

  private:
    QDate date_;
    std::deque<double> randoms_;
};

}  // namespace support
