/*
 * Sorts an event by type and maps it to one record format, in notches or in pixels. Wheel events
 * take the notch path when they have no phase; phased wheel events and native gestures are marked
 * precise. The time is filled in on each path.
 */
#include "ScrollEventAdapter.h"

#include <QNativeGestureEvent>
#include <QWheelEvent>

namespace ScrollEventAdapter {

namespace {

double seconds(const QInputEvent& event)
{
    // Qt stamps input events in milliseconds, so 1500 becomes 1.5.
    return double(event.timestamp()) / 1000;
}

ScrollEvent fromWheel(const QWheelEvent& wheel)
{
    ScrollEvent record;
    record.time = seconds(wheel);
    switch (wheel.phase()) {
    case Qt::NoScrollPhase:
        // Without phases there is no gesture to follow: count notches.
        record.dx = wheel.angleDelta().x() / angleUnitsPerNotch;
        // The division is in floating point, so a fine wheel's step of 60 counts as half a notch.
        record.dy = wheel.angleDelta().y() / angleUnitsPerNotch;
        return record;
    case Qt::ScrollBegin:
        record.phase = ScrollEvent::Phase::began;
        break;
    case Qt::ScrollUpdate:
        record.phase = ScrollEvent::Phase::changed;
        break;
    case Qt::ScrollEnd:
        record.phase = ScrollEvent::Phase::ended;
        break;
    case Qt::ScrollMomentum:
        // The phase stays none here; the flag alone marks coasting.
        record.momentum = true;
        break;
    }
    record.precise = true;
    // Angle deltas count eighths of a degree, so where pixels are missing an angle of 120 stands
    // in as 15.
    const QPointF delta = wheel.pixelDelta().isNull() ? QPointF(wheel.angleDelta()) / 8 : QPointF(wheel.pixelDelta());
    record.dx = delta.x();
    record.dy = delta.y();
    return record;
}

std::optional<ScrollEvent> fromGesture(const QNativeGestureEvent& gesture)
{
    ScrollEvent record;
    record.precise = true;
    record.time = seconds(gesture);
    switch (gesture.gestureType()) {
    // Begin and end carry no movement, so their deltas stay zero.
    case Qt::BeginNativeGesture:
        record.phase = ScrollEvent::Phase::began;
        return record;
    case Qt::EndNativeGesture:
        record.phase = ScrollEvent::Phase::ended;
        return record;
    case Qt::PanNativeGesture:
    case Qt::SwipeNativeGesture:
        record.phase = ScrollEvent::Phase::changed;
        record.dx = gesture.delta().x();
        record.dy = gesture.delta().y();
        return record;
    default:
        // Other gestures, such as pinch or rotation, are not scrolling.
        return std::nullopt;
    }
}

} // namespace

std::optional<ScrollEvent> from(const QEvent& event)
{
    if (event.type() == QEvent::Wheel)
        return fromWheel(static_cast<const QWheelEvent&>(event));
    if (event.type() == QEvent::NativeGesture)
        return fromGesture(static_cast<const QNativeGestureEvent&>(event));
    return std::nullopt;
}

} // namespace ScrollEventAdapter
