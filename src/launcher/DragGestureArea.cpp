/*
 * Recognises a left-button drag from two sources, the filtered events of child items and the
 * area's own mouse events, and feeds both into track(). A press only arms the gesture; a later
 * move past the threshold activates it and grabs the mouse, after which further moves arrive
 * through the area's own handlers. A release, a lost grab or the end of watching all finish in
 * release(), which reports the end once because it clears the active flag first.
 */
#include "DragGestureArea.h"

#include <QLineF>
#include <QMouseEvent>

DragGestureArea::DragGestureArea(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFiltersChildMouseEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void DragGestureArea::setThreshold(double threshold)
{
    if (qFuzzyCompare(m_threshold, threshold))
        return;
    m_threshold = threshold;
    emit thresholdChanged();
}

void DragGestureArea::setWatching(bool watching)
{
    if (m_watching == watching)
        return;
    m_watching = watching;
    if (!watching) {
        // Giving up the grab can already end the drag through mouseUngrabEvent(). The release()
        // below then finds nothing active and emits no second dragEnded(), but it still disarms a
        // press that had not become a drag.
        if (m_active)
            ungrabMouse();
        release();
    }
    emit watchingChanged();
}

bool DragGestureArea::childMouseEventFilter(QQuickItem*, QEvent* event)
{
    if (!m_watching)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return track(event->type(), *static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

void DragGestureArea::mousePressEvent(QMouseEvent* event)
{
    if (!m_watching) {
        event->ignore();
        return;
    }
    // A press that no child took: the area tracks it itself.
    track(event->type(), *event);
    event->accept();
}

void DragGestureArea::mouseMoveEvent(QMouseEvent* event)
{
    track(event->type(), *event);
}

void DragGestureArea::mouseReleaseEvent(QMouseEvent* event)
{
    track(event->type(), *event);
}

void DragGestureArea::mouseUngrabEvent()
{
    // Another item took the pointer over: the drag ends here.
    if (m_active)
        release();
}

bool DragGestureArea::track(QEvent::Type type, const QMouseEvent& event)
{
    switch (type) {
    case QEvent::MouseButtonPress:
        if (event.button() == Qt::LeftButton)
            press(event.scenePosition());
        // A press is never withheld, since it may yet turn out to be a child's click.
        return false;
    case QEvent::MouseMove:
        return m_tracking && (event.buttons() & Qt::LeftButton) && move(event.scenePosition());
    case QEvent::MouseButtonRelease:
        return event.button() == Qt::LeftButton && release();
    default:
        return false;
    }
}

void DragGestureArea::press(QPointF scenePoint)
{
    m_tracking = true;
    m_pressPoint = scenePoint;
}

bool DragGestureArea::move(QPointF scenePoint)
{
    if (!m_active) {
        // Applies only until the drag starts: with a threshold of 8, an offset of (3, 4) is 5 long
        // and stays a click, while (6, 8) is 10 long and starts it.
        if (QLineF(m_pressPoint, scenePoint).length() < m_threshold)
            return false;
        setActive(true);
        grabMouse();
    }
    emit dragChanged(mapFromScene(m_pressPoint), mapFromScene(scenePoint));
    return true;
}

bool DragGestureArea::release()
{
    // Kept before setActive() clears it, as the result tells the filter whether to withhold this
    // release from the child.
    const bool wasActive = m_active;
    m_tracking = false;
    if (wasActive) {
        setActive(false);
        emit dragEnded();
    }
    return wasActive;
}

void DragGestureArea::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}
