#pragma once

#include "EnumCases.h"

// The full-screen launcher or a launcher window; titles are the labels
// wherever the choice is offered.
enum class PresentationStyle { fullScreen, window };

inline constexpr EnumCases<PresentationStyle, 2> presentationStyles{"PresentationStyle", {{
    {PresentationStyle::fullScreen, "fullScreen", QT_TRANSLATE_NOOP("PresentationStyle", "Full Screen")},
    {PresentationStyle::window, "window", QT_TRANSLATE_NOOP("PresentationStyle", "Window")},
}}};
