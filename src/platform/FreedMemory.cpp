#include "FreedMemory.h"

#include <QColorSpace>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(Q_OS_UNIX)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace FreedMemory {

namespace {

std::atomic<bool> mappedApart = false;

#if defined(Q_OS_UNIX)
struct Mapping {
    void* address;
    size_t size;
};

void unmap(void* mapping)
{
    auto* pixels = static_cast<Mapping*>(mapping);
    munmap(pixels->address, pixels->size);
    delete pixels;
}
#endif

} // namespace

void startHeapOnLargePages()
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    constexpr size_t reserved = size_t(64) << 20;
    constexpr uintptr_t largePage = uintptr_t(2) << 20;
    // The library's own step, for the growth after this one.
    constexpr size_t usualGrowth = 128 * 1024;
    const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
    // As the library's own rising threshold would have it by the first
    // frame, without a mapping for each large block on the way there.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, reserved);
    mallopt(M_TOP_PAD, reserved);
    // Volatile: the compiler may otherwise drop a block freed unused, and
    // the heap would not grow.
    void* volatile grown = malloc(largePage);
    free(grown);
    mallopt(M_TOP_PAD, usualGrowth);
    const uintptr_t start = (before + largePage - 1) & ~(largePage - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(largePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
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
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    mappedApart = true;
}

bool largeBlocksMappedApart()
{
    return mappedApart;
}

QImage keptApart(const QImage& image)
{
#if defined(Q_OS_UNIX)
    const auto size = size_t(image.sizeInBytes());
    if (size == 0)
        return image;
    void* address = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        return image;
    std::memcpy(address, image.constBits(), size);
    QImage kept(static_cast<uchar*>(address), image.width(), image.height(), image.bytesPerLine(), image.format(),
                &unmap, new Mapping{address, size});
    kept.setDevicePixelRatio(image.devicePixelRatio());
    kept.setColorSpace(image.colorSpace());
    kept.setColorTable(image.colorTable());
    return kept;
#else
    return image;
#endif
}

} // namespace FreedMemory
