#pragma once

#include "EnumCases.h"

// The look of the launcher's app icons; titles are the labels wherever the
// choice is offered.
enum class IconStyle { standard, dark, tinted };

inline constexpr EnumCases<IconStyle, 3> iconStyles{"IconStyle", {{
    {IconStyle::standard, "standard", QT_TRANSLATE_NOOP("IconStyle", "Default")},
    {IconStyle::dark, "dark", QT_TRANSLATE_NOOP("IconStyle", "Dark")},
    {IconStyle::tinted, "tinted", QT_TRANSLATE_NOOP("IconStyle", "Tinted")},
}}};
