/*
 * Looks up a gradient's colours in a constant table and converts their hex text through
 * Color::fromHex, keeping the table's order.
 */
#include "GradientPreset.h"

#include "Color.h"

#include <array>

namespace {

struct Stops {
    GradientPreset preset;
    std::array<const char*, 3> hex;
};

constexpr std::array<Stops, 6> stops{{
    {GradientPreset::zelo, {"#2B2F77", "#7B3FC4", "#E0567F"}},
    {GradientPreset::aurora, {"#0B3D4F", "#1E8C7E", "#7ED6A0"}},
    {GradientPreset::sunset, {"#3A1C5C", "#C2466B", "#F4A259"}},
    {GradientPreset::ocean, {"#0A1F44", "#1D5FA8", "#55B7E6"}},
    {GradientPreset::forest, {"#10281E", "#2F6B45", "#A3C585"}},
    {GradientPreset::graphite, {"#111114", "#2C2C33", "#4A4A55"}},
}};

} // namespace

QList<QColor> gradientColors(GradientPreset preset)
{
    QList<QColor> colors;
    // Each preset has one row, so a match yields exactly three colours; a preset without a row
    // would give an empty list. Ocean's first stop, "#0A1F44", becomes 10, 31, 68.
    for (const Stops& entry : stops) {
        if (entry.preset != preset)
            continue;
        for (const char* hex : entry.hex)
            colors.append(Color::fromHex(QString::fromLatin1(hex)));
    }
    return colors;
}
