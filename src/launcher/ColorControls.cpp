/*
 * Works on each pixel alone: the luma is taken from the original channels, each channel is
 * adjusted around it, and the alpha is kept.
 */
#include "ColorControls.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// Rec. 709 luma weights.
constexpr double redWeight = 0.2125;
constexpr double greenWeight = 0.7154;
constexpr double blueWeight = 0.0721;

} // namespace

QImage ColorControls::apply(const QImage& image) const
{
    // This format stores unpremultiplied 32-bit pixels, so a scan line can be read as QRgb.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const double red = qRed(line[x]) / 255.0;
            const double green = qGreen(line[x]) / 255.0;
            const double blue = qBlue(line[x]) / 255.0;
            const double luma = redWeight * red + greenWeight * green + blueWeight * blue;
            const auto adjust = [&](double value) {
                value = luma + (value - luma) * saturation;
                value += brightness;
                value = (value - 0.5) * contrast + 0.5;
                // Clamped, since the steps above can leave the range: at contrast 2, 0.9 becomes
                // 1.3 and is stored as 255.
                return std::clamp(int(std::lround(value * 255)), 0, 255);
            };
            line[x] = qRgba(adjust(red), adjust(green), adjust(blue), qAlpha(line[x]));
        }
    }
    return result;
}
