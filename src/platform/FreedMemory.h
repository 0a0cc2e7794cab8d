#pragma once

// Memory that the process has freed but the allocator still holds: start-up,
// a show or a page of icons leave freed blocks in the allocator's pools,
// counted as the process's own until they are handed back.
namespace FreedMemory {

// Hands the allocator's free pages back to the system (with the GNU C
// library; elsewhere nothing). Any thread; it locks each pool in turn while
// it runs, so call it off the GUI thread when the app is idle.
void release();

// Gives every block of 64 KiB or more (images, textures, the renderer's
// buffers) its own mapping, unmapped when it is freed. The GNU C library
// otherwise raises that size to the largest block freed so far, up to
// 32 MiB, and later large blocks land in the pools, where a freed one
// stays among long-lived small ones: about 8 MB held after a show. Call
// it once, early; but not before a first frame that should come quickly,
// as every large block made until then costs a mapping of its own.
void mapLargeBlocksApart();
// Whether mapLargeBlocksApart() has run in this process.
bool largeBlocksMappedApart();

} // namespace FreedMemory
