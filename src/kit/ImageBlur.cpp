/*
 * Blurs an image in place by turning sigma into three odd box widths and running each as a
 * horizontal pass into a scratch image and a vertical pass back. A running sum keeps the cost per
 * pixel the same whatever the radius. The passes step through 4-byte pixels and use one stride for
 * both images, so gaussian gives them the same size and format first.
 */
#include "ImageBlur.h"

#include <QtMath>

#include <array>

namespace {

// Widths of three box blurs whose succession approximates a Gaussian of sigma.
std::array<int, 3> boxWidths(qreal sigma)
{
    const int passes = 3;
    const qreal ideal = std::sqrt(12.0 * sigma * sigma / passes + 1.0);
    int lower = int(std::floor(ideal));
    // An odd width has a middle pixel, which makes the radius (width - 1) / 2 exact. For sigma 2,
    // ideal is 4.12, so lower goes from 4 to 3, upper is 5, m is 1.5 and the widths come out as 3,
    // 3, 5.
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const qreal m = (12.0 * sigma * sigma - passes * lower * lower - 4.0 * passes * lower - 3.0 * passes)
                    / (-4.0 * lower - 4.0);
    const int lowerCount = int(std::round(m));
    std::array<int, 3> widths{};
    for (int i = 0; i < passes; ++i)
        widths[i] = i < lowerCount ? lower : upper;
    return widths;
}

// One box pass over count samples of 4 channels, step apart, from source into target.
void boxLine(const quint8* source, quint8* target, int count, int step, int radius)
{
    const qreal scale = 1.0 / (2 * radius + 1);
    for (int channel = 0; channel < 4; ++channel) {
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) {
            // Samples beyond either end repeat the edge pixel, so borders do not darken.
            const int index = qBound(0, i, count - 1);
            sum += source[index * step + channel];
        }
        for (int i = 0; i < count; ++i) {
            // The target must not be the source: the leaving sample is read after its place in the
            // target was written.
            target[i * step + channel] = quint8(qRound(sum * scale));
            const int leaving = qBound(0, i - radius, count - 1);
            const int entering = qBound(0, i + radius + 1, count - 1);
            sum += source[entering * step + channel] - source[leaving * step + channel];
        }
    }
}

void boxBlur(QImage& image, QImage& scratch, int radius)
{
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y)
        boxLine(image.constScanLine(y), scratch.scanLine(y), width, 4, radius);
    const int stride = int(image.bytesPerLine());
    for (int x = 0; x < width; ++x)
        boxLine(scratch.constBits() + x * 4, image.bits() + x * 4, height, stride, radius);
}

} // namespace

void ImageBlur::gaussian(QImage& image, qreal sigma)
{
    if (sigma <= 0 || image.isNull())
        return;
    // Premultiplied channels can be averaged separately without hidden colour from transparent
    // pixels bleeding in.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage scratch(image.size(), image.format());
    for (const int width : boxWidths(sigma))
        boxBlur(image, scratch, (width - 1) / 2);
}
