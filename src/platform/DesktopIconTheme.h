#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

// The icon theme of the desktop. Qt knows it through a platform theme of the
// desktop's own; without one (no desktop session, a bare X server) Qt looks
// only in the fallback theme "hicolor", which holds few of the desktop's
// icons. GUI thread, like every icon theme lookup.
namespace DesktopIconTheme {

inline constexpr const char* fallbackTheme = "hicolor";

// The theme for the app's lookups: Qt's own when it found one, else the
// desktop's setting; none keeps Qt's choice.
std::optional<QString> choose(const QString& qtTheme, const std::optional<QString>& desktopSetting);

// Makes Qt's icon lookups use the desktop's theme; once, at start-up.
void apply();

// The first of the names the theme has, at its largest up to 256 pixels;
// none when the theme has none of them.
std::optional<QImage> icon(const QStringList& names);

} // namespace DesktopIconTheme
