/*
 * Draws symbols by name from vector shapes laid out on a 24-unit square. A table maps each name to
 * a builder, which returns a Shape of two parts: lines to be stroked and fill to be filled. shape
 * turns the weight into a line width and calls the builder; paint scales the result into the
 * target box, fills first and strokes on top. The builders receive the line width because the disc
 * symbols cut their strokes out of the fill; the others ignore it.
 */
#include "GlyphSet.h"

#include <QHash>
#include <QPainter>
#include <QPainterPathStroker>

#include <functional>

namespace {

using Shape = GlyphSet::Shape;
using Builder = std::function<Shape(qreal lineWidth)>;

// The first point only moves the pen, so an empty list gives an empty path.
QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    return path;
}

QPainterPath circle(qreal x, qreal y, qreal radius)
{
    QPainterPath path;
    path.addEllipse(QPointF(x, y), radius, radius);
    return path;
}

QPainterPath roundedSquare(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Gives the area a round pen of this width would cover, as a path that can be subtracted from a
// fill. Caps and joins match those paint uses for stroked symbols.
QPainterPath outlineOf(const QPainterPath& lines, qreal lineWidth)
{
    QPainterPathStroker stroker;
    stroker.setWidth(lineWidth);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(lines);
}

// A filled disc with the lines cut out of it.
Shape discWith(const QPainterPath& lines, qreal lineWidth)
{
    // The mark is a hole in the disc, so the background shows through it and no second colour is
    // needed.
    return {{}, circle(12, 12, 10).subtracted(outlineOf(lines, lineWidth))};
}

QPainterPath checkLines() { return polyline({{6.5, 12.5}, {10.5, 16.5}, {17.5, 7.5}}); }

QPainterPath crossLines(qreal inset)
{
    QPainterPath path = polyline({{inset, inset}, {24 - inset, 24 - inset}});
    path.addPath(polyline({{24 - inset, inset}, {inset, 24 - inset}}));
    return path;
}

QPainterPath gear()
{
    QPainterPath teeth;
    // A tooth is defined above the origin. The transform turns it first and moves it to (12, 12)
    // second, which spreads eight copies 45 degrees apart around the centre.
    for (int i = 0; i < 8; ++i) {
        QTransform turn;
        turn.translate(12, 12).rotate(i * 45.0);
        teeth.addPath(turn.map(roundedSquare(QRectF(-2.2, -10.5, 4.4, 6), 1)));
    }
    // The teeth begin 4.5 from the centre, inside the body's radius of 7.5, so united merges them
    // into one outline that can also be stroked. The 3.2 hole is cut last and does not reach them.
    return teeth.united(circle(12, 12, 7.5)).subtracted(circle(12, 12, 3.2));
}

QPainterPath gridSquares()
{
    QPainterPath squares;
    // Squares of 5 at a step of 6.5 leave gaps of 1.5. The last ends at 3 + 13 + 5 = 21, so the
    // margin is 3 on both sides.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            squares.addPath(roundedSquare(QRectF(3 + column * 6.5, 3 + row * 6.5, 5, 5), 1.2));
    }
    return squares;
}

QPainterPath folder()
{
    // Runs clockwise from the upper left. The slope from (9, 4) to (11, 6.5) forms the tab, and
    // each quadTo rounds a corner over 2 units.
    QPainterPath path;
    path.moveTo(2, 6);
    path.quadTo(2, 4, 4, 4);
    path.lineTo(9, 4);
    path.lineTo(11, 6.5);
    path.lineTo(20, 6.5);
    path.quadTo(22, 6.5, 22, 8.5);
    path.lineTo(22, 18);
    path.quadTo(22, 20, 20, 20);
    path.lineTo(4, 20);
    path.quadTo(2, 20, 2, 18);
    path.closeSubpath();
    return path;
}

// Thumb and index finger of a hand, tips towards each other.
QPainterPath pinchingHand()
{
    QPainterPath path;
    path.moveTo(9, 22);
    path.cubicTo(5, 18, 4, 13, 7, 9);
    path.lineTo(10.5, 4.5);
    path.quadTo(12, 3, 13.2, 4.4);
    path.quadTo(14, 5.6, 13, 7);
    path.lineTo(11, 10);
    path.cubicTo(13, 9.5, 16, 10.5, 18.5, 12.5);
    path.quadTo(20, 14, 18.8, 15.2);
    path.quadTo(17.6, 16.2, 16, 15);
    path.cubicTo(16.5, 18, 15.5, 20, 14, 22);
    // Adds the bottom edge from (14, 22) back to (9, 22), so the same path serves the stroked and
    // the filled symbol.
    path.closeSubpath();
    return path;
}

QPainterPath person()
{
    // Apart from the head these are open lines that meet at (12, 10.5) and (12, 14), so the path
    // suits stroking and not filling.
    QPainterPath path = circle(12, 6.5, 1.6);
    path.addPath(polyline({{6.5, 9.5}, {12, 10.5}, {17.5, 9.5}}));
    path.addPath(polyline({{12, 10.5}, {12, 14}}));
    path.addPath(polyline({{9.5, 18.5}, {12, 14}, {14.5, 18.5}}));
    return path;
}

const QHash<QString, Builder>& builders()
{
    // Built on the first call and kept for the rest of the program, so the returned reference and
    // the iterator in shape stay valid.
    static const QHash<QString, Builder> table = {
        {"chevron.up", [](qreal) { return Shape{polyline({{5, 15.5}, {12, 8.5}, {19, 15.5}}), {}}; }},
        {"chevron.down", [](qreal) { return Shape{polyline({{5, 8.5}, {12, 15.5}, {19, 8.5}}), {}}; }},
        {"chevron.left", [](qreal) { return Shape{polyline({{15.5, 5}, {8.5, 12}, {15.5, 19}}), {}}; }},
        {"chevron.right", [](qreal) { return Shape{polyline({{8.5, 5}, {15.5, 12}, {8.5, 19}}), {}}; }},
        {"arrow.up", [](qreal) {
             // The head is a second subpath through the end of the shaft, so both meet at the tip
             // (12, 4).
             QPainterPath path = polyline({{12, 20}, {12, 4}});
             path.addPath(polyline({{5.5, 10.5}, {12, 4}, {18.5, 10.5}}));
             return Shape{path, {}};
         }},
        {"arrow.down", [](qreal) {
             QPainterPath path = polyline({{12, 4}, {12, 20}});
             path.addPath(polyline({{5.5, 13.5}, {12, 20}, {18.5, 13.5}}));
             return Shape{path, {}};
         }},
        {"arrow.right", [](qreal) {
             QPainterPath path = polyline({{4, 12}, {20, 12}});
             path.addPath(polyline({{13.5, 5.5}, {20, 12}, {13.5, 18.5}}));
             return Shape{path, {}};
         }},
        {"return", [](qreal) {
             QPainterPath path = polyline({{19, 5}, {19, 14}, {5, 14}});
             path.addPath(polyline({{9.5, 9.5}, {5, 14}, {9.5, 18.5}}));
             return Shape{path, {}};
         }},
        {"checkmark", [](qreal) { return Shape{polyline({{4.5, 12.5}, {9.5, 17.5}, {19.5, 6.5}}), {}}; }},
        {"checkmark.circle.fill", [](qreal width) { return discWith(checkLines(), width); }},
        {"xmark", [](qreal) { return Shape{crossLines(5.5), {}}; }},
        {"xmark.circle.fill", [](qreal width) { return discWith(crossLines(8.5), width); }},
        {"plus", [](qreal) {
             QPainterPath path = polyline({{12, 4.5}, {12, 19.5}});
             path.addPath(polyline({{4.5, 12}, {19.5, 12}}));
             return Shape{path, {}};
         }},
        {"minus.circle", [](qreal) {
             QPainterPath path = circle(12, 12, 9.5);
             path.addPath(polyline({{7.5, 12}, {16.5, 12}}));
             return Shape{path, {}};
         }},
        {"info.circle", [](qreal) {
             // The dot belongs to the fill part, so its radius stays 1.3 whatever the weight.
             QPainterPath path = circle(12, 12, 9.5);
             path.addPath(polyline({{12, 11}, {12, 16.5}}));
             return Shape{path, circle(12, 7.6, 1.3)};
         }},
        {"ellipsis.circle", [](qreal) {
             QPainterPath dots = circle(7.8, 12, 1.3);
             dots.addPath(circle(12, 12, 1.3));
             dots.addPath(circle(16.2, 12, 1.3));
             return Shape{circle(12, 12, 9.5), dots};
         }},
        {"magnifyingglass", [](qreal) {
             // The handle starts about 6.8 from the lens centre, just beyond the radius of 6.5;
             // the width of the strokes closes the gap.
             QPainterPath path = circle(10, 10, 6.5);
             path.addPath(polyline({{14.8, 14.8}, {20, 20}}));
             return Shape{path, {}};
         }},
        {"folder.fill", [](qreal) { return Shape{{}, folder()}; }},
        {"app", [](qreal) { return Shape{roundedSquare(QRectF(3.5, 3.5, 17, 17), 4.5), {}}; }},
        {"app.fill", [](qreal) { return Shape{{}, roundedSquare(QRectF(3, 3, 18, 18), 5)}; }},
        {"square.grid.3x3", [](qreal) { return Shape{gridSquares(), {}}; }},
        {"square.grid.3x3.fill", [](qreal) { return Shape{{}, gridSquares()}; }},
        {"gearshape", [](qreal) { return Shape{gear(), {}}; }},
        {"gearshape.fill", [](qreal) { return Shape{{}, gear()}; }},
        {"slider.horizontal.2.square", [](qreal) {
             QPainterPath path = roundedSquare(QRectF(3, 3, 18, 18), 4.5);
             path.addPath(polyline({{7, 9.5}, {17, 9.5}}));
             path.addPath(polyline({{7, 14.5}, {17, 14.5}}));
             QPainterPath knobs = circle(14, 9.5, 2);
             knobs.addPath(circle(10, 14.5, 2));
             return Shape{path, knobs};
         }},
        {"accessibility", [](qreal) {
             QPainterPath path = circle(12, 12, 10);
             path.addPath(person());
             return Shape{path, {}};
         }},
        {"hand.pinch", [](qreal) { return Shape{pinchingHand(), {}}; }},
        {"hand.pinch.fill", [](qreal) { return Shape{{}, pinchingHand()}; }},
        {"keyboard", [](qreal) {
             QPainterPath path = roundedSquare(QRectF(2, 6, 20, 12), 2.5);
             path.addPath(polyline({{8, 14.5}, {16, 14.5}}));
             QPainterPath keys;
             // Five keys from 5.6 to 18.4, centred on 12.
             for (int column = 0; column < 5; ++column)
                 keys.addPath(circle(5.6 + column * 3.2, 10, 0.9));
             return Shape{path, keys};
         }},
        {"power", [](qreal) {
             QPainterPath path;
             // Qt measures arc angles anticlockwise from 3 o'clock. 125 + 290 ends at 415, that is
             // 55 degrees, which leaves a gap of 70 degrees around the top for the bar.
             path.arcMoveTo(QRectF(4, 4.5, 16, 16), 125);
             path.arcTo(QRectF(4, 4.5, 16, 16), 125, 290);
             path.addPath(polyline({{12, 3}, {12, 11.5}}));
             return Shape{path, {}};
         }},
    };
    return table;
}

} // namespace

bool GlyphSet::contains(const QString& name)
{
    return builders().contains(name);
}

QStringList GlyphSet::names()
{
    QStringList names = builders().keys();
    // A hash gives its keys in no dependable order.
    names.sort();
    return names;
}

// Linear in the weight, then clamped: 900 gives about 3.13, while 100 would give 1.0 and is held
// at 1.2.
qreal GlyphSet::lineWidth(int weight)
{
    // 1.8 units at regular weight, 2.6 at bold.
    return qBound(1.2, 1.8 + (weight - 400) / 300.0 * 0.8, 3.2);
}

GlyphSet::Shape GlyphSet::shape(const QString& name, int weight)
{
    const auto builder = builders().constFind(name);
    // An unknown name gives a shape with both parts empty.
    if (builder == builders().constEnd())
        return {};
    return (*builder)(lineWidth(weight));
}

bool GlyphSet::paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& color, int weight)
{
    // Returns before the painter is touched; a box without area would leave no usable scale.
    if (!contains(name) || box.isEmpty())
        return false;
    const Shape glyph = shape(name, weight);
    const qreal side = qMin(box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving before scaling keeps the offset in the box's own units: a 40 by 20 box at the origin
    // gives a side of 20 and a start at (10, 0).
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / canvas, side / canvas);
    if (!glyph.fill.isEmpty())
        painter.fillPath(glyph.fill, color);
    if (!glyph.lines.isEmpty()) {
        // The pen width is in canvas units and passes through the scale above, so strokes thicken
        // as the symbol grows.
        painter.setPen(QPen(color, lineWidth(weight), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(glyph.lines);
    }
    painter.restore();
    return true;
}
