#pragma once

#include <cstddef>

namespace common {

// Tells the system that the block of `size` bytes at `data`, just taken, is
// about to be written whole: a large block the process has not used before
// gets all its memory at once, instead of one page at each first touch.
// What the block holds is unchanged; a system without such a hint ignores
// the call.
void prepareForFilling(char* data, std::ptrdiff_t size);

}  // namespace common
