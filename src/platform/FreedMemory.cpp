#include "FreedMemory.h"

#include <QColorSpace>

#include <atomic>
#include <cstddef>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(Q_OS_UNIX)
#include <sys/mman.h>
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
