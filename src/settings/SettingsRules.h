#pragma once

#include "BackgroundStyle.h"
#include "IconStyle.h"
#include "Shortcut.h"
#include "SortMode.h"

#include <QString>
#include <optional>

// The settings tabs' decisions with numbers and conditions: ranges, the
// icon-size snapping, which rows show and what their detail lines say.
namespace SettingsRules {

inline constexpr int columnsUpper = 12;
inline constexpr int rowsUpper = 10;
inline constexpr double iconSizeLower = 64;
inline constexpr double iconSizeUpper = 160;
inline constexpr double iconSizeStep = 4;
inline constexpr double blurLower = 8;
inline constexpr double blurUpper = 70;
inline constexpr double dimUpper = 0.6;

// A slider value as the stored icon size: the nearest multiple of 4 (halves
// away from zero) within 64...160; a value that is no number gives 64.
double snappedIconSize(double value);
// The size as a whole number, any fraction dropped.
QString iconSizeText(double size);

QString sortDetail(SortMode mode);
// Custom order has no direction.
bool showsDirectionButton(SortMode mode);

// With one screen the row still shows while any display keeps its own grid.
bool showsDisplayGridRow(int screenCount, bool anyDisplayGridStored);
QString displayGridDetail(const QString& activeDisplayName);

// The row under "Type": "blur", "color", "gradient", or empty for glass.
QString backgroundRow(BackgroundStyle style);
bool showsTintRow(IconStyle style);

// Holding Option both shows the uninstall badges and is part of the hot key.
bool hasShortcutConflict(bool optionToUninstall, const std::optional<Shortcut>& shortcut);
QString uninstallDetail(bool optionToUninstall, const std::optional<Shortcut>& shortcut);

bool showsAccessibilityWarning(bool launchpadKey, bool accessibilityTrusted);
bool showsPinchWarning(bool pinchGesture, bool systemPinch);

// "Spectrum" for "spectrum": the raw value with a capital first letter.
QString paletteTooltip(const QString& rawValue);

} // namespace SettingsRules
