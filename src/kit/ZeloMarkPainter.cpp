/*
 * Draws the mark in canvas points and lets the painter's scale turn them into pixels. render()
 * fixes the order: background, glow, ring, hairline, highlight, glyph for the launch variant, then
 * rim, each covering what came before. Soft parts are drawn on a blank layer of the same size,
 * which drawLayer() blurs and lays over the image; sharp parts go straight onto it.
 */
#include "ZeloMarkPainter.h"

#include "ImageBlur.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr qreal center = ZeloMark::body / 2;
constexpr qreal cornerRadius = 185;
constexpr qreal ringRadius = 220;     // a circle in a 440 × 440 frame
constexpr qreal hairlineRadius = 195; // a circle in a 390 × 390 frame

QColor srgb(qreal r, qreal g, qreal b) { return QColor::fromRgbF(float(r), float(g), float(b)); }
QColor grey(qreal w) { return srgb(w, w, w); }
QColor white(qreal opacity) { return QColor::fromRgbF(1, 1, 1, float(opacity)); }

QRectF circleFrame(qreal radius) { return {center - radius, center - radius, 2 * radius, 2 * radius}; }

} // namespace

// A side below 1 becomes 1, so the image is not empty. The scale is taken from the corrected side,
// which relies on m_side being declared before m_scale; a side of 412 gives 0.5.
ZeloMarkPainter::ZeloMarkPainter(ZeloMark::Variant variant, ZeloMark::Palette palette, int side)
    : m_variant(variant)
    , m_palette(palette)
    , m_side(qMax(side, 1))
    , m_scale(m_side / ZeloMark::body)
{
}

QList<QColor> ZeloMarkPainter::background(ZeloMark::Palette palette)
{
    switch (palette) {
    case ZeloMark::Palette::Light:
        return {grey(0.98), grey(0.86)};
    case ZeloMark::Palette::Graphite:
        return {grey(0.30), grey(0.14)};
    case ZeloMark::Palette::Spectrum:
    case ZeloMark::Palette::Mono:
        break;
    }
    return {srgb(0.11, 0.12, 0.15), srgb(0.02, 0.02, 0.03)};
}

// Each list begins and ends with the same colour, because strokeRing() places both at 12 o'clock,
// where different ones would show an edge.
QList<QColor> ZeloMarkPainter::ringColors(ZeloMark::Palette palette)
{
    switch (palette) {
    case ZeloMark::Palette::Mono:
        return {white(1), grey(0.8), white(1)};
    case ZeloMark::Palette::Graphite:
        return {grey(0.75), grey(0.45), grey(0.75)};
    case ZeloMark::Palette::Spectrum:
    case ZeloMark::Palette::Light:
        break;
    }
    return ZeloMark::spectrum();
}

QColor ZeloMarkPainter::glyphColor(ZeloMark::Palette palette)
{
    return palette == ZeloMark::Palette::Light ? grey(0.12) : white(1);
}

QImage ZeloMarkPainter::render()
{
    QImage image = blankLayer();
    QPainter painter(&image);
    prepare(painter);
    // Set while the canvas scale is on, the clip stays in place when drawLayer() resets the
    // transform, so the blurred layers are cut at the card's rounded edge too.
    painter.setClipPath(card());
    drawBackground(painter);
    drawGlow(painter);
    strokeRing(painter, 54);
    drawHairline(painter);
    drawHighlight(painter);
    if (m_variant == ZeloMark::Variant::Launch)
        drawGlyph(painter);
    drawRim(painter);
    return image;
}

QImage ZeloMarkPainter::blankLayer() const
{
    QImage layer(m_side, m_side, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
}

void ZeloMarkPainter::prepare(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(m_scale, m_scale);
}

// Blurs a layer drawn in canvas points and lays it over what is drawn so far.
void ZeloMarkPainter::drawLayer(QPainter& painter, QImage layer, qreal blurRadius, qreal opacity) const
{
    // The blur works in pixels, so the radius is scaled as well: 55 points become 27.5 pixels at a
    // side of 412.
    ImageBlur::gaussian(layer, blurRadius * m_scale);
    painter.save();
    // The layer is already in image pixels. With the scale still on, it would shrink a second
    // time.
    painter.resetTransform();
    painter.setOpacity(opacity);
    painter.drawImage(0, 0, layer);
    painter.restore();
}

QPainterPath ZeloMarkPainter::card()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, ZeloMark::body, ZeloMark::body), cornerRadius, cornerRadius);
    return path;
}

void ZeloMarkPainter::drawBackground(QPainter& painter) const
{
    const QList<QColor> colors = background(m_palette);
    QLinearGradient gradient(0, 0, 0, ZeloMark::body);
    gradient.setColorAt(0, colors.first());
    gradient.setColorAt(1, colors.last());
    painter.fillPath(card(), gradient);
}

// The ring's colours run clockwise from 12 o'clock; Qt's conical gradient
// runs counter-clockwise from its start angle, so the stops go in reverse.
void ZeloMarkPainter::strokeRing(QPainter& painter, qreal lineWidth) const
{
    const QList<QColor> colors = ringColors(m_palette);
    QConicalGradient gradient(center, center, 90);
    // With seven colours, the second lands at 1 - 1/6 = 0.83, which is 300° counter-clockwise or
    // 60° clockwise from the top. The division needs at least two colours.
    for (int i = 0; i < colors.size(); ++i)
        gradient.setColorAt(1.0 - qreal(i) / (colors.size() - 1), colors[i]);
    painter.setPen(QPen(QBrush(gradient), lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circleFrame(ringRadius));
}

void ZeloMarkPainter::drawGlow(QPainter& painter) const
{
    QImage layer = blankLayer();
    QPainter layerPainter(&layer);
    prepare(layerPainter);
    // At 70 points against the ring's 54, the glow reaches 8 points further on either side even
    // before it is blurred.
    strokeRing(layerPainter, 70);
    // Painting on the layer must be finished before drawLayer() takes its copy and blurs it.
    layerPainter.end();
    drawLayer(painter, layer, 55, 0.85);
}

void ZeloMarkPainter::drawHairline(QPainter& painter) const
{
    QImage layer = blankLayer();
    QPainter layerPainter(&layer);
    prepare(layerPainter);
    layerPainter.setPen(QPen(white(0.55), 3));
    // The ring covers radii 193 to 247, so this 3-point line, from 193.5 to 196.5, runs along its
    // inner edge.
    layerPainter.drawEllipse(circleFrame(hairlineRadius));
    layerPainter.end();
    drawLayer(painter, layer, 1.5, 1);
}

// The stretch from 0.6 to 0.78 of the ring's outline, counted clockwise from
// 3 o'clock: from about 10 o'clock over the top to just past 12.
void ZeloMarkPainter::drawHighlight(QPainter& painter) const
{
    QImage layer = blankLayer();
    QPainter layerPainter(&layer);
    prepare(layerPainter);
    const qreal start = 0.6 * 360;
    const qreal end = 0.78 * 360;
    QPainterPath arc;
    // Qt counts angles counter-clockwise from 3 o'clock, hence the minus signs: the arc starts at
    // -216° and sweeps -64.8° to end at -280.8°.
    arc.arcMoveTo(circleFrame(ringRadius), -start);
    arc.arcTo(circleFrame(ringRadius), -start, -(end - start));
    layerPainter.setPen(QPen(white(0.7), 10, Qt::SolidLine, Qt::RoundCap));
    layerPainter.drawPath(arc);
    layerPainter.end();
    drawLayer(painter, layer, 6, 1);
}

QPainterPath ZeloMarkPainter::glyphGrid()
{
    const qreal square = 44;
    const qreal gap = 30;
    // Three squares and two gaps make 192 points, so the grid starts at 412 - 96 = 316 and ends at
    // 508, centred on the card.
    const qreal origin = center - (3 * square + 2 * gap) / 2;
    QPainterPath grid;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF cell(origin + column * (square + gap), origin + row * (square + gap), square, square);
            grid.addRoundedRect(cell, 11, 11);
        }
    }
    return grid;
}

void ZeloMarkPainter::drawGlyph(QPainter& painter) const
{
    const QColor color = glyphColor(m_palette);
    QImage shadow = blankLayer();
    QPainter shadowPainter(&shadow);
    prepare(shadowPainter);
    // The shadow takes the glyph's own colour, so a white glyph gets a pale halo and the dark one
    // of the light palette a dark one.
    shadowPainter.fillPath(glyphGrid(), color);
    shadowPainter.end();
    drawLayer(painter, shadow, 14, 0.35);

    QColor fill = color;
    fill.setAlphaF(0.92f);
    painter.fillPath(glyphGrid(), fill);
}

// A 2-point line inside the card's border.
void ZeloMarkPainter::drawRim(QPainter& painter) const
{
    QLinearGradient gradient(0, 0, 0, ZeloMark::body);
    gradient.setColorAt(0, white(0.22));
    gradient.setColorAt(1, white(0.02));
    QPainterPath rim;
    // A 2-point pen centred 1 point inside the border covers points 0 to 2, so the clip cuts none
    // of it away. The radius shrinks by the same 1 point to keep the corners concentric.
    rim.addRoundedRect(QRectF(1, 1, ZeloMark::body - 2, ZeloMark::body - 2), cornerRadius - 1, cornerRadius - 1);
    painter.setPen(QPen(QBrush(gradient), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(rim);
}
