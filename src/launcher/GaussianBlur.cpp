/*
 * Blurs in two one-dimensional passes over float copies of the pixels. Each pass writes its result
 * transposed, so the same routine handles rows first and columns second, and the picture ends
 * upright. Values are rounded to bytes only at the end, so no rounding error builds up between the
 * passes.
 */
#include "GaussianBlur.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace GaussianBlur {

namespace {

constexpr int channels = 4;

std::vector<float> kernel(double sigma, int radius)
{
    std::vector<float> weights(size_t(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double weight = std::exp(-(i * i) / (2 * sigma * sigma));
        weights[size_t(i + radius)] = float(weight);
        sum += weight;
    }
    // Scaled to a sum of 1, so an area of one colour keeps it. For sigma 1 the radius is 3, the
    // raw sum about 2.506 and the centre weight about 0.399.
    for (float& weight : weights)
        weight = float(weight / sum);
    return weights;
}

// Blurs each of `lines` lines of `length` pixels along the line and writes
// the result transposed, so that two calls blur both directions and return
// to the original orientation.
void blurLinesTransposed(const std::vector<float>& source, std::vector<float>& target, int length, int lines,
                         const std::vector<float>& weights, int radius)
{
    std::vector<float> padded(size_t(length + 2 * radius) * channels);
    for (int line = 0; line < lines; ++line) {
        const float* row = source.data() + size_t(line) * length * channels;
        for (int i = 0; i < length + 2 * radius; ++i) {
            // Repeats the end pixels into the padding, which spares the tap loop any bounds check.
            // With length 5 and radius 3, indices 0 to 3 read pixel 0 and indices 7 to 10 read
            // pixel 4.
            const int from = std::clamp(i - radius, 0, length - 1);
            std::copy_n(row + size_t(from) * channels, channels, padded.data() + size_t(i) * channels);
        }
        for (int x = 0; x < length; ++x) {
            float sum[channels] = {0, 0, 0, 0};
            // Padding shifts the line by radius, so a window starting at x is centred on source
            // pixel x.
            const float* window = padded.data() + size_t(x) * channels;
            for (int tap = 0; tap <= 2 * radius; ++tap) {
                const float weight = weights[size_t(tap)];
                for (int c = 0; c < channels; ++c)
                    sum[c] += weight * window[size_t(tap) * channels + c];
            }
            // Pixel x of this line lands in row x, column line. Source and target must be
            // different buffers, as later lines are still to be read.
            std::copy_n(sum, channels, target.data() + (size_t(x) * lines + line) * channels);
        }
    }
}

} // namespace

int radius(double sigma)
{
    return sigma > 0 ? int(std::ceil(3 * sigma)) : 0;
}

QImage apply(const QImage& image, double sigma)
{
    // Premultiplied colour keeps the hidden colour of transparent pixels from bleeding into their
    // neighbours.
    QImage converted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (sigma <= 0 || converted.isNull())
        return converted;

    const int width = converted.width();
    const int height = converted.height();
    std::vector<float> pixels(size_t(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(converted.constScanLine(y));
        float* out = pixels.data() + size_t(y) * width * channels;
        for (int x = 0; x < width; ++x) {
            out[x * channels + 0] = float(qRed(line[x]));
            out[x * channels + 1] = float(qGreen(line[x]));
            out[x * channels + 2] = float(qBlue(line[x]));
            out[x * channels + 3] = float(qAlpha(line[x]));
        }
    }

    const int reach = radius(sigma);
    const std::vector<float> weights = kernel(sigma, reach);
    std::vector<float> transposed(pixels.size());
    blurLinesTransposed(pixels, transposed, width, height, weights, reach);
    // Width and height swap places because the first pass left the picture transposed.
    blurLinesTransposed(transposed, pixels, height, width, weights, reach);

    for (int y = 0; y < height; ++y) {
        // scanLine() detaches the image if it still shares its data with the caller's, which
        // therefore stays unchanged.
        auto* line = reinterpret_cast<QRgb*>(converted.scanLine(y));
        const float* in = pixels.data() + size_t(y) * width * channels;
        for (int x = 0; x < width; ++x) {
            const auto channel = [&](int c) { return std::clamp(int(std::lround(in[x * channels + c])), 0, 255); };
            const int alpha = channel(3);
            // Premultiplied colour may not exceed alpha, yet rounding can push it over: 100.5
            // becomes 101 while an alpha of 100.4 becomes 100.
            line[x] = qRgba(std::min(channel(0), alpha), std::min(channel(1), alpha), std::min(channel(2), alpha), alpha);
        }
    }
    return converted;
}

} // namespace GaussianBlur
