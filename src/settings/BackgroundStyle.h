/*
 * Defines the backdrop choices and the table that ties each one to its stored text and its label.
 */
#pragma once

#include "EnumCases.h"

// The launcher's backdrop; titles are the labels wherever it is offered.
enum class BackgroundStyle { wallpaper, glass, color, gradient };

// LaunchSettings saves the middle string, so renaming one makes a saved choice unreadable and it
// falls back to wallpaper.
inline constexpr EnumCases<BackgroundStyle, 4> backgroundStyles{"BackgroundStyle", {{
    {BackgroundStyle::wallpaper, "wallpaper", QT_TRANSLATE_NOOP("BackgroundStyle", "Wallpaper")},
    {BackgroundStyle::glass, "glass", QT_TRANSLATE_NOOP("BackgroundStyle", "Glass")},
    {BackgroundStyle::color, "color", QT_TRANSLATE_NOOP("BackgroundStyle", "Color")},
    {BackgroundStyle::gradient, "gradient", QT_TRANSLATE_NOOP("BackgroundStyle", "Gradient")},
}}};
