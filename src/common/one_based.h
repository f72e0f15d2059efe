#pragma once

#include <array>
#include <cstdlib>

namespace common {

// The route points, legs and deviation entries are numbered from 1 in every
// text and table of the program; this array keeps that numbering and stops
// at once on an index outside 1..N instead of reading a neighbour.
template <typename T, int N>
class OneBased {
  public:
    T& operator[](int index) { return items_[checked(index)]; }
    const T& operator[](int index) const { return items_[checked(index)]; }
    static constexpr int size() { return N; }
    void fill(const T& value) { items_.fill(value); }
    bool operator==(const OneBased&) const = default;

  private:
    static int checked(int index) {
        if (index < 1 || index > N) {
            std::abort();
        }
        return index - 1;
    }
    std::array<T, N> items_{};
};

}  // namespace common
