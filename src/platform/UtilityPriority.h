#pragma once

// The priority of background work that the user does not wait for at once
// (rendering icons, drawing the app's own icon): it yields the processor to
// the interface and the scan whenever they want it, yet is never starved.
namespace UtilityPriority {

// Lowers the calling thread to utility priority for the rest of its life.
// Meant for the threads of a pool kept for such work.
void enter();

} // namespace UtilityPriority
