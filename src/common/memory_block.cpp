#include "common/memory_block.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace common {

void prepareForFilling(char* data, std::ptrdiff_t size) {
#if defined(__linux__)
    // Below a few large pages the hints cost more than they save.
    constexpr std::ptrdiff_t WORTH_IT = std::ptrdiff_t(4) << 20;
    if (data == nullptr || size < WORTH_IT) {
        return;
    }
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (std::uintptr_t(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(data) + std::uintptr_t(size)) & ~(page - 1);
    if (end <= begin) {
        return;
    }
    void* const start = reinterpret_cast<void*>(begin);
    const std::size_t length = end - begin;
#if defined(MADV_POPULATE_WRITE)
    // Memory the process used before (a block freed and taken again) is
    // there already, and a walk over it would only cost: the first page
    // tells.
    unsigned char resident = 0;
    if (mincore(start, std::size_t(page), &resident) == 0 && (resident & 1) == 0) {
        madvise(start, length, MADV_POPULATE_WRITE);
    }
#endif
#else
    static_cast<void>(data);
    static_cast<void>(size);
#endif
}

}  // namespace common
