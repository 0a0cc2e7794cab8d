/*
 * Scales an app's picture onto a square layer, blurs the layer's alpha into a black shadow, and
 * paints the shadow and then the layer onto a canvas of the same size. The blur is three box
 * blurs, each run along rows and then columns, which comes close to a Gaussian. The helpers work
 * in pixels, so lengths given in points are multiplied by the pixel ratio first.
 */
#include "IconCache.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The grid's shadow, in points: black at 30 %, blur radius 5.76, 2.816 down.
constexpr qreal shadowOpacity = 0.3;
constexpr qreal shadowBlurRadius = 5.76;
constexpr qreal shadowDrop = 2.816;

// Widths of three box blurs that together approximate a Gaussian of the
// given standard deviation.
std::array<int, 3> boxWidths(qreal sigma)
{
    // At two pixels per point sigma is 5.76: floor(sqrt(133.71)) is 11, already odd, so the widths
    // are picked from 11 and 13. lowerCount rounds 2.21 to 2, which gives 11, 11 and 13. Odd
    // widths keep each box centred on its pixel.
    const int ideal = int(std::floor(std::sqrt(12 * sigma * sigma / 3 + 1)));
    const int lower = ideal % 2 == 0 ? ideal - 1 : ideal;
    const int upper = lower + 2;
    const int lowerCount =
        int(std::lround((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4.0 * lower - 4)));
    return {lowerCount > 0 ? lower : upper, lowerCount > 1 ? lower : upper, lowerCount > 2 ? lower : upper};
}

// One box blur along rows (step 1) or columns (step = side) of a square
// plane; outside the plane counts as transparent.
void boxBlur(std::vector<float>& plane, int side, int step, int width)
{
    const int reach = width / 2;
    const int across = step == 1 ? side : 1;
    // A copy of the line, because results overwrite the plane while later positions still need the
    // old values.
    std::vector<float> line(side);
    for (int index = 0; index < side; ++index) {
        float* start = plane.data() + size_t(index) * across;
        for (int position = 0; position < side; ++position)
            line[position] = start[size_t(position) * step];
        // The sum starts with the first reach samples; each position adds the one entering the box
        // and drops the one leaving it, so the cost does not grow with the width.
        float sum = 0;
        for (int position = 0; position < std::min(reach, side); ++position)
            sum += line[position];
        for (int position = 0; position < side; ++position) {
            if (position + reach < side)
                sum += line[position + reach];
            if (position - reach - 1 >= 0)
                sum -= line[position - reach - 1];
            start[size_t(position) * step] = sum / width;
        }
    }
}

// A black silhouette of the layer's opaque parts, blurred. Core Graphics'
// blur radius is about twice the Gaussian's standard deviation.
QImage shadowOf(const QImage& layer, qreal pixelsPerPoint)
{
    const int side = layer.width();
    std::vector<float> alpha(size_t(side) * side);
    for (int y = 0; y < side; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < side; ++x)
            alpha[size_t(y) * side + x] = float(qAlpha(row[x]) / 255.0 * shadowOpacity);
    }
    for (int width : boxWidths(shadowBlurRadius * pixelsPerPoint / 2)) {
        boxBlur(alpha, side, 1, width);
        boxBlur(alpha, side, side, width);
    }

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
    return render(image, qreal(renderedPixels) / renderedPoints);
}

QImage IconCache::render(const QImage& image, qreal pixelsPerPoint)
{
    const int side = qMax(1, int(std::lround(renderedPoints * pixelsPerPoint)));
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    QImage layer(side, side, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull() || layer.isNull())
        return image;
    canvas.fill(Qt::transparent);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, side, side), image);
    }
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPointF(0, shadowDrop * pixelsPerPoint), shadowOf(layer, pixelsPerPoint));
    painter.drawImage(QPointF(0, 0), layer);
    painter.end();
    // The side was rounded to whole pixels, so the ratio is taken from it: 1.1 gives 141 pixels
    // and 141 / 128 = 1.1016. Set only after painting, since a painter scales its coordinates by
    // it.
    canvas.setDevicePixelRatio(qreal(side) / renderedPoints);
    return canvas;
}
