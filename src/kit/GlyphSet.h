#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// The small set of symbols the views name ("chevron.up", "folder.fill", ...),
// drawn as our own vector glyphs on a 24-unit square so every view shares one
// look. A name outside the set draws nothing.
class GlyphSet {
public:
    // Lines are stroked with round caps; shapes are filled.
    struct Shape {
        QPainterPath lines;
        QPainterPath fill;
    };

    static constexpr qreal canvas = 24;

    static bool contains(const QString& name);
    static QStringList names();
    // The glyph in canvas units, its lines weighted like a font of weight
    // (QFont::Weight values: 400 regular, 600 semibold, 700 bold).
    static Shape shape(const QString& name, int weight);
    static qreal lineWidth(int weight);
    // Draws the glyph centred in box, as large as fits; false for an unknown name.
    static bool paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& color, int weight);
};
