/*
 * Turns grid metrics into the rectangles and indices a drag is tested against; cellBox() answers
 * in launch space, while the icon squares and the half test work with grid points, so a pointer
 * goes through gridPoint() before it meets those.
 */
#include "DragGeometry.h"

#include <algorithm>

DragGeometry::DragGeometry(const GridMetrics& metrics)
    : m_metrics(metrics)
    , m_topBand(metrics.topBand())
    , m_labelAllowance(metrics.labelHeight())
{
}

QRectF DragGeometry::cellBox(int slot) const
{
    const double width = m_metrics.icon() + 56;
    const double height = m_labelAllowance + m_metrics.icon();
    const QPointF centre = m_metrics.slotCenter(slot) + QPointF(0, m_topBand);
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

QPointF DragGeometry::iconCentre(int slot) const
{
    const double icon = m_metrics.icon();
    return m_metrics.slotCenter(slot) - QPointF(0, ((m_labelAllowance + icon) - icon) / 2);
}

QRectF DragGeometry::triggerSquare(int slot) const
{
    return square(iconCentre(slot), 0.84 * m_metrics.icon());
}

QRectF DragGeometry::keepSquare(int slot) const
{
    // Larger than the trigger square around the same centre, so a mark does not flicker at its
    // edge: a 100-unit icon is marked within 84 and kept within 130.
    return square(iconCentre(slot), 1.3 * m_metrics.icon());
}

bool DragGeometry::isRightHalf(QPointF gridPoint, int slot) const
{
    return gridPoint.x() > m_metrics.slotCenter(slot).x();
}

bool DragGeometry::contains(const QRectF& rect, QPointF point)
{
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() && point.y() < rect.bottom();
}

int DragGeometry::reorderTarget(int hoveredIndex, bool rightHalf, int draggedIndex, int count)
{
    int target = std::min(hoveredIndex + (rightHalf ? 1 : 0), count);
    // Taking the dragged entry out shifts the later places down by one: from 1 onto the right half
    // of 3 among 5, 4 becomes 3.
    if (draggedIndex < target)
        --target;
    return std::min(target, count - 1);
}

QRectF DragGeometry::square(QPointF centre, double side)
{
    return {centre.x() - side / 2, centre.y() - side / 2, side, side};
}
