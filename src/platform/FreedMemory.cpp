#include "FreedMemory.h"

#include <atomic>
#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace FreedMemory {

namespace {
std::atomic<bool> mappedApart = false;
}

void release()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void mapLargeBlocksApart()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
    mappedApart = true;
}

bool largeBlocksMappedApart()
{
    return mappedApart;
}

} // namespace FreedMemory
