#pragma once

struct Paths;

// Whether the system's own four-finger pinch, which opens its app grid, is
// switched on: the trackpad setting is 2 and the Dock lets the gesture open
// the grid. Read afresh at every call; off where the domains are absent.
namespace SystemPinchGesture {

bool isEnabled(const Paths& paths);

} // namespace SystemPinchGesture
