#pragma once

#include <cstddef>

namespace common {

// Tells the system that the fresh block of `size` bytes at `data` is about
// to be written whole: a large one gets its memory in large pages, all at
// once, instead of one small page at each first touch. What the block holds
// is unchanged; a system without such hints ignores the call.
void prepareForFilling(char* data, std::ptrdiff_t size);

}  // namespace common
