/*
 * Holds the mark's settings as a Qt Quick item and offers the same drawing as an image, an icon or
 * a paint call. All of these end in image(), which has ZeloMarkPainter render at a given pixel
 * size. The setters ignore an unchanged value, otherwise they store it, request a repaint and then
 * emit their signal.
 */
#include "ZeloMark.h"

#include "ZeloMarkPainter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QtMath>

ZeloMark::ZeloMark(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setImplicitSize(m_side, m_side);
}

QList<ZeloMark::Palette> ZeloMark::allPalettes()
{
    return {Palette::Spectrum, Palette::Mono, Palette::Light, Palette::Graphite};
}

QString ZeloMark::toString(Palette palette)
{
    switch (palette) {
    case Palette::Spectrum:
        return QStringLiteral("spectrum");
    case Palette::Mono:
        return QStringLiteral("mono");
    case Palette::Light:
        return QStringLiteral("light");
    case Palette::Graphite:
        return QStringLiteral("graphite");
    }
    return {};
}

std::optional<ZeloMark::Palette> ZeloMark::paletteFromString(const QString& rawValue)
{
    // Searching through toString() keeps both directions in step. A new palette must be added to
    // allPalettes() as well, or its name is not found here.
    for (const Palette palette : allPalettes()) {
        if (toString(palette) == rawValue)
            return palette;
    }
    return std::nullopt;
}

ZeloMark::Palette ZeloMark::paletteOrSpectrum(const QString& rawValue)
{
    return paletteFromString(rawValue).value_or(Palette::Spectrum);
}

const QList<QColor>& ZeloMark::spectrum()
{
    static const QList<QColor> colors = {
        QColor::fromRgbF(0.35f, 0.78f, 0.98f), QColor::fromRgbF(0.04f, 0.52f, 1.0f),
        QColor::fromRgbF(0.37f, 0.36f, 0.9f),  QColor::fromRgbF(0.75f, 0.35f, 0.95f),
        QColor::fromRgbF(1.0f, 0.22f, 0.37f),  QColor::fromRgbF(1.0f, 0.62f, 0.04f),
        QColor::fromRgbF(0.35f, 0.78f, 0.98f),
    };
    return colors;
}

QImage ZeloMark::image(Variant variant, Palette palette, int side)
{
    return ZeloMarkPainter(variant, palette, side).render();
}

void ZeloMark::paint(QPainter& painter, Variant variant, Palette palette, qreal side)
{
    if (side <= 0)
        return;
    // Render at the pixels the square covers on the device, so a small mark on
    // a high-density screen stays sharp.
    const QTransform transform = painter.deviceTransform();
    // The determinant is the factor by which areas grow, so its root is the scale of a side,
    // whatever the rotation. At a scale of 2 it is 4, the root is 2, and a side of 96 is rendered
    // at 192 pixels.
    const qreal deviceScale = std::sqrt(std::abs(transform.determinant()));
    const int pixels = qMax(1, qCeil(side * deviceScale));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, side, side), image(variant, palette, pixels));
    painter.restore();
}

QIcon ZeloMark::icon(Variant variant, Palette palette)
{
    QIcon icon;
    // Each size is rendered on its own instead of being scaled down from a large one.
    for (const int side : {16, 24, 32, 48, 64, 128, 256, 512})
        icon.addPixmap(QPixmap::fromImage(image(variant, palette, side)));
    return icon;
}

void ZeloMark::setVariant(Variant variant)
{
    if (m_variant == variant)
        return;
    m_variant = variant;
    update();
    emit variantChanged();
}

void ZeloMark::setPalette(Palette palette)
{
    if (m_palette == palette)
        return;
    m_palette = palette;
    update();
    emit paletteChanged();
}

void ZeloMark::setSide(qreal side)
{
    if (qFuzzyCompare(m_side, side))
        return;
    m_side = side;
    // The implicit size follows the side, so a layout that relies on it makes room for the new
    // mark.
    setImplicitSize(side, side);
    update();
    emit sizeChanged();
}

void ZeloMark::paint(QPainter* painter)
{
    // The mark keeps its own size and sits centred in whatever the layout gives the item.
    painter->translate((width() - m_side) / 2, (height() - m_side) / 2);
    paint(*painter, m_variant, m_palette, m_side);
}
