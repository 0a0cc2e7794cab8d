#pragma once

#include "GridMetrics.h"

#include <QPointF>
#include <QRectF>

// The hit areas of a drag over the page shown, derived from the grid
// metrics. Points given as "launch" points are in the launcher screen's
// space (the grid lies a top band below its top); grid points have the band
// already taken off.
class DragGeometry {
public:
    explicit DragGeometry(const GridMetrics& metrics);

    const GridMetrics& metrics() const { return m_metrics; }
    double topBand() const { return m_topBand; }
    // The height under an icon that its cell keeps for the name.
    double labelAllowance() const { return m_labelAllowance; }
    int perPage() const { return m_metrics.perPage(); }

    QPointF gridPoint(QPointF launchPoint) const { return {launchPoint.x(), launchPoint.y() - m_topBand}; }
    int slotAt(QPointF gridPoint) const { return m_metrics.slotAt(gridPoint); }

    // The box a press must hit to pick up the entry of a slot, in the launch space.
    QRectF cellBox(int slot) const;
    // The centre of a slot's icon, half a label above the cell's centre.
    QPointF iconCentre(int slot) const;
    // Hovering here marks the slot's entry as the merge target.
    QRectF triggerSquare(int slot) const;
    // A marked target holds while the pointer stays here.
    QRectF keepSquare(int slot) const;
    bool isRightHalf(QPointF gridPoint, int slot) const;

    // Half-open, as hit areas are: the left and top edges belong to the
    // rectangle, the right and bottom ones to the next.
    static bool contains(const QRectF& rect, QPointF point);

    // The index a dragged entry at draggedIndex moves to when the pointer
    // rests on the entry at hoveredIndex: before it on its left half, after it
    // on its right half, at the end past the last of count entries.
    static int reorderTarget(int hoveredIndex, bool rightHalf, int draggedIndex, int count);

private:
    static QRectF square(QPointF centre, double side);

    GridMetrics m_metrics;
    double m_topBand;
    double m_labelAllowance;
};
