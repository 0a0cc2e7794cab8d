/*
 * Renders the ring into an image, which the item then paints centred in itself. image calls
 * strokeArc twice, first with a wide line that is blurred into the glow, then with a narrower
 * sharp one on top. paint builds a new image on each call, so the setters only have to request a
 * repaint.
 */
#include "DrawnZeloRing.h"

#include "ImageBlur.h"
#include "ZeloMark.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

void strokeArc(QPainter& painter, qreal progress, qreal side, qreal lineWidth)
{
    const QList<QColor>& colors = ZeloMark::spectrum();
    // For side 84 and margin 2 the centre is 84 and the circle spans 42 to 126.
    const qreal centre = side * DrawnZeloRing::margin / 2;
    const QRectF circle(centre - side / 2, centre - side / 2, side, side);
    // Clockwise from 12 o'clock; Qt's conical gradient and arcs turn the other way.
    QConicalGradient gradient(centre, centre, 90);
    // Stops run backwards to turn the colours clockwise: of seven, the first lands at 1, the
    // second at 5/6 and the last at 0.
    for (int i = 0; i < colors.size(); ++i)
        gradient.setColorAt(1.0 - qreal(i) / (colors.size() - 1), colors[i]);
    QPainterPath arc;
    arc.arcMoveTo(circle, 90);
    arc.arcTo(circle, 90, -360 * progress);
    painter.setPen(QPen(QBrush(gradient), lineWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(arc);
}

} // namespace

DrawnZeloRing::DrawnZeloRing(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setImplicitSize(m_side * margin, m_side * margin);
}

QImage DrawnZeloRing::image(qreal progress, qreal side)
{
    const int pixels = qMax(1, qCeil(side * margin));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    progress = qBound(0.0, progress, 1.0);
    if (progress <= 0)
        return image;

    // The copy detaches once it is painted on, so image itself stays transparent for the final
    // pass.
    QImage glow = image;
    {
        QPainter painter(&glow);
        painter.setRenderHint(QPainter::Antialiasing);
        strokeArc(painter, progress, side, 0.18 * side);
    }
    ImageBlur::gaussian(glow, 0.12 * side);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(0.8);
    painter.drawImage(0, 0, glow);
    painter.setOpacity(1);
    strokeArc(painter, progress, side, 0.12 * side);
    return image;
}

void DrawnZeloRing::setProgress(qreal progress)
{
    if (qFuzzyCompare(m_progress, progress))
        return;
    m_progress = progress;
    update();
    emit progressChanged();
}

void DrawnZeloRing::setSide(qreal side)
{
    if (qFuzzyCompare(m_side, side))
        return;
    m_side = side;
    setImplicitSize(side * margin, side * margin);
    update();
    emit sizeChanged();
}

void DrawnZeloRing::paint(QPainter* painter)
{
    const qreal extent = m_side * margin;
    // Half the spare space; negative when the item is smaller than the ring, which then overhangs
    // evenly.
    painter->translate((width() - extent) / 2, (height() - extent) / 2);
    painter->drawImage(QRectF(0, 0, extent, extent), image(m_progress, m_side));
}
