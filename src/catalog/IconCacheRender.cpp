#include "IconCache.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace {

// The grid's shadow, in points: black at 30 %, blur radius 5.76, 2.816 down.
constexpr qreal shadowOpacity = 0.3;
constexpr qreal shadowBlurRadius = 5.76;
constexpr qreal shadowDrop = 2.816;
constexpr qreal pixelsPerPoint = 2;

std::vector<float> gaussianKernel(qreal sigma)
{
    const int reach = int(std::ceil(3 * sigma));
    std::vector<float> kernel(2 * reach + 1);
    float total = 0;
    for (int offset = -reach; offset <= reach; ++offset) {
        kernel[offset + reach] = float(std::exp(-(offset * offset) / (2 * sigma * sigma)));
        total += kernel[offset + reach];
    }
    for (float& weight : kernel)
        weight /= total;
    return kernel;
}

// One pass of a separable blur over a square alpha plane, along rows
// (step 1) or columns (step = side).
std::vector<float> blurPass(const std::vector<float>& plane, int side, int step, const std::vector<float>& kernel)
{
    const int reach = int(kernel.size() / 2);
    const int across = step == 1 ? side : 1;
    std::vector<float> result(plane.size(), 0.f);
    for (int line = 0; line < side; ++line) {
        for (int position = 0; position < side; ++position) {
            float sum = 0;
            for (int offset = -reach; offset <= reach; ++offset) {
                const int source = position + offset;
                if (source >= 0 && source < side)
                    sum += kernel[offset + reach] * plane[line * across + source * step];
            }
            result[line * across + position * step] = sum;
        }
    }
    return result;
}

// A black silhouette of the layer's opaque parts, blurred. Core Graphics'
// blur radius is about twice the Gaussian's standard deviation.
QImage shadowOf(const QImage& layer)
{
    const int side = layer.width();
    std::vector<float> alpha(size_t(side) * side);
    for (int y = 0; y < side; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < side; ++x)
            alpha[size_t(y) * side + x] = float(qAlpha(row[x]) / 255.0 * shadowOpacity);
    }
    const std::vector<float> kernel = gaussianKernel(shadowBlurRadius * pixelsPerPoint / 2);
    alpha = blurPass(blurPass(alpha, side, 1, kernel), side, side, kernel);

    QImage shadow(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < side; ++x)
            row[x] = qRgba(0, 0, 0, qBound(0, int(std::lround(alpha[size_t(y) * side + x] * 255)), 255));
    }
    return shadow;
}

} // namespace

QImage IconCache::render(const QImage& image)
{
    QImage canvas(renderedPixels, renderedPixels, QImage::Format_ARGB32_Premultiplied);
    QImage layer(renderedPixels, renderedPixels, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull() || layer.isNull())
        return image;
    canvas.fill(Qt::transparent);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, renderedPixels, renderedPixels), image);
    }
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPointF(0, shadowDrop * pixelsPerPoint), shadowOf(layer));
    painter.drawImage(QPointF(0, 0), layer);
    painter.end();
    canvas.setDevicePixelRatio(pixelsPerPoint);
    return canvas;
}
