#pragma once

#include <QImage>
#include <QString>

// The application icon: the launch mark at 412 points, centred in a frame
// of 512 points, rendered at scale 2, in the palette the setting names (a
// text that names none gives spectrum).
namespace AppIconImage {

inline constexpr int side = 1024;
inline constexpr int markSide = 824;
// The side of the icon handed to the windows: no desktop draws a window's
// icon larger, and the full image would be kept (4 MB) for the whole run.
inline constexpr int windowIconSide = 256;

QImage render(const QString& paletteRawValue);

} // namespace AppIconImage
