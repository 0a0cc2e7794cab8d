#pragma once

#include <QString>
#include <optional>

class QScreen;

// The picture file shown on the desktop behind the launcher: the one named by
// ZELO_LAUNCH_WALLPAPER when that variable is set, else the desktop's own
// background, else none.
namespace DesktopPicture {

inline constexpr const char* environmentVariable = "ZELO_LAUNCH_WALLPAPER";

// GUI thread. The same picture for every screen: the desktop has one.
std::optional<QString> path(const QScreen* screen);

// The override wins when it is set at all (an empty value names no
// readable file, so no picture loads); a desktop setting counts only as a
// local file URI.
std::optional<QString> choose(const std::optional<QString>& overridePath, const std::optional<QString>& desktopUri);

// The GNOME background URI, read only where its settings schema is
// installed; none elsewhere.
std::optional<QString> desktopUri();

} // namespace DesktopPicture
