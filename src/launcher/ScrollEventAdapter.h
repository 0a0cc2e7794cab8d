#pragma once

#include "ScrollEvent.h"

#include <optional>

class QEvent;

// Turns the window system's scroll input into ScrollEvent records: wheel
// events (with phases where the server reports them, else notches) and
// touchpad swipe gestures.
namespace ScrollEventAdapter {

// One wheel step of a classic mouse.
inline constexpr double angleUnitsPerNotch = 120;

// None for any other event.
std::optional<ScrollEvent> from(const QEvent& event);

} // namespace ScrollEventAdapter
