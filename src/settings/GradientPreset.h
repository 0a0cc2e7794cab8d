#pragma once

#include "EnumCases.h"

#include <QColor>
#include <QList>

// The gradients offered as the launcher's backdrop.
enum class GradientPreset { zelo, aurora, sunset, ocean, forest, graphite };

// "Zelo" is the brand's name and stays untranslated.
inline constexpr EnumCases<GradientPreset, 6> gradientPresets{"GradientPreset", {{
    {GradientPreset::zelo, "zelo", "Zelo"},
    {GradientPreset::aurora, "aurora", QT_TRANSLATE_NOOP("GradientPreset", "Aurora")},
    {GradientPreset::sunset, "sunset", QT_TRANSLATE_NOOP("GradientPreset", "Sunset")},
    {GradientPreset::ocean, "ocean", QT_TRANSLATE_NOOP("GradientPreset", "Ocean")},
    {GradientPreset::forest, "forest", QT_TRANSLATE_NOOP("GradientPreset", "Forest")},
    {GradientPreset::graphite, "graphite", QT_TRANSLATE_NOOP("GradientPreset", "Graphite")},
}}};

// The preset's three colour stops, drawn from the top-leading to the
// bottom-trailing corner.
QList<QColor> gradientColors(GradientPreset preset);
