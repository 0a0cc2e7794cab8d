#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>

// The launcher's blurred copy of the desktop picture.
namespace Wallpaper {

inline constexpr double saturation = 1.25;
inline constexpr double brightness = 0.02;
inline constexpr double contrast = 0.96;
// The decoder refuses pictures that would need more memory than this.
inline constexpr int allocationLimitMegabytes = 256;

// The picture reduced to half the screen's longer side (in pixels, for a
// size in points), keeping its proportions; never enlarged.
QSize thumbnailSize(const QSize& picture, const QSizeF& screen);

// Reads the picture file (orientation applied), reduces it to its
// thumbnail, blurs it with sigma pixels of the thumbnail and lifts its
// colours. None for a missing, unreadable or oversized file. Any thread.
std::optional<QImage> blurred(const QString& path, const QSizeF& screen, double sigma);

// The picture, the screen's whole-point size and the whole-number blur,
// as "path|1512x982|38".
QString cacheKey(const QString& path, const QSizeF& screen, double sigma);

} // namespace Wallpaper
