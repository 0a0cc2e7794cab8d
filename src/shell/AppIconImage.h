#pragma once

#include <QImage>
#include <QString>

// The application icon: the launch mark at 412 points, centred in a frame
// of 512 points, rendered at scale 2, in the palette the setting names (a
// text that names none gives spectrum).
namespace AppIconImage {

inline constexpr int side = 1024;
inline constexpr int markSide = 824;

QImage render(const QString& paletteRawValue);

} // namespace AppIconImage
