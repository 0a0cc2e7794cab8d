#pragma once

#include "EnumCases.h"

// The screen the launcher opens on: the primary display or the one under
// the pointer; titles are the labels wherever the choice is offered.
enum class DisplayTarget { main, pointer };

inline constexpr EnumCases<DisplayTarget, 2> displayTargets{"DisplayTarget", {{
    {DisplayTarget::main, "main", QT_TRANSLATE_NOOP("DisplayTarget", "Main Display")},
    {DisplayTarget::pointer, "pointer", QT_TRANSLATE_NOOP("DisplayTarget", "Display with Pointer")},
}}};
