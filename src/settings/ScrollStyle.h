#pragma once

#include "EnumCases.h"

// Paging or vertical scrolling through the grid; titles are the labels
// wherever the choice is offered.
enum class ScrollStyle { pages, vertical };

inline constexpr EnumCases<ScrollStyle, 2> scrollStyles{"ScrollStyle", {{
    {ScrollStyle::pages, "pages", QT_TRANSLATE_NOOP("ScrollStyle", "By Page")},
    {ScrollStyle::vertical, "vertical", QT_TRANSLATE_NOOP("ScrollStyle", "Scrolling")},
}}};
