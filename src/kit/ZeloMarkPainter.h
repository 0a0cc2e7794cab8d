#pragma once

#include "ZeloMark.h"

#include <QPainterPath>

// Renders the mark's layers, bottom to top, on a square image; the canvas is
// ZeloMark::body points wide and scaled to the image.
class ZeloMarkPainter {
public:
    ZeloMarkPainter(ZeloMark::Variant variant, ZeloMark::Palette palette, int side);

    QImage render();

    // The palette's colours: background from top to bottom, ring in order.
    static QList<QColor> background(ZeloMark::Palette palette);
    static QList<QColor> ringColors(ZeloMark::Palette palette);
    static QColor glyphColor(ZeloMark::Palette palette);

private:
    QImage blankLayer() const;
    void prepare(QPainter& painter) const;
    void drawLayer(QPainter& painter, QImage layer, qreal blurRadius, qreal opacity) const;

    void drawBackground(QPainter& painter) const;
    void strokeRing(QPainter& painter, qreal lineWidth) const;
    void drawGlow(QPainter& painter) const;
    void drawHairline(QPainter& painter) const;
    void drawHighlight(QPainter& painter) const;
    void drawGlyph(QPainter& painter) const;
    void drawRim(QPainter& painter) const;

    static QPainterPath card();
    static QPainterPath glyphGrid();

    ZeloMark::Variant m_variant;
    ZeloMark::Palette m_palette;
    int m_side;
    qreal m_scale;
};
