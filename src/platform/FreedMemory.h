#pragma once

#include <QImage>

// Memory that the process has freed but the allocator still holds: start-up,
// a show or a page of icons leave freed blocks in the allocator's pools,
// counted as the process's own until they are handed back. And where the
// allocator takes fresh memory from at start-up.
namespace FreedMemory {

// Puts the heap that a start fills on large pages (with the GNU C library,
// where the system offers them on request; elsewhere nothing): the heap
// grows at once by 64 MiB of address space, asked for in pages of 2 MiB,
// and later growth is as before. A start makes tens of megabytes of small
// blocks (objects, text, lists), and each fresh page costs a fault: one per
// 2 MiB rather than one per 4 KiB. Only pages touched become resident. The
// heap keeps up to 64 MiB free at its top (release() hands it back), and
// takes blocks of up to 32 MiB too until mapLargeBlocksApart(). Call it
// first thing in main().
void startHeapOnLargePages();

// Hands the allocator's free pages back to the system (with the GNU C
// library; elsewhere nothing). Any thread; it locks each pool in turn while
// it runs, so call it off the GUI thread when the app is idle.
void release();

// Gives every block of 128 KiB or more (large images, textures, decoded
// icon files) its own mapping, unmapped when it is freed. The GNU C library
// otherwise raises that size to the largest block freed so far, up to
// 32 MiB, and later large blocks land in the pools, where a freed one
// stays among long-lived small ones: about 8 MB held after a show. Smaller
// blocks stay in the pools: the software renderer takes and frees dozens of
// blocks of a little over 64 KiB in every frame, and a mapping (and its page
// faults) for each cost a page slide a third of its frames. Call it once,
// early; but not before a first frame that should come quickly, as every
// large block made until then would cost a mapping of its own.
void mapLargeBlocksApart();
// Whether mapLargeBlocksApart() has run in this process.
bool largeBlocksMappedApart();

// The image with its pixels in a mapping of their own, handed back to the
// system when its last copy goes (the image itself when it has no pixels or
// the system gives no mapping). For images kept for long among short-lived
// blocks of their size, which would otherwise hold their pool's pages.
QImage keptApart(const QImage& image);

} // namespace FreedMemory
