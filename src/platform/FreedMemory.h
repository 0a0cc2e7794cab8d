#pragma once

// Memory that the process has freed but the allocator still holds: start-up,
// a show or a page of icons leave freed blocks in the allocator's pools,
// counted as the process's own until they are handed back.
namespace FreedMemory {

// Hands the allocator's free pages back to the system (with the GNU C
// library; elsewhere nothing). Any thread; it locks each pool in turn while
// it runs, so call it off the GUI thread when the app is idle.
void release();

} // namespace FreedMemory
