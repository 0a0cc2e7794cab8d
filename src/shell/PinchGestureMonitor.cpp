/*
 * Feeds the raw touch frames of all listed devices into one shared recognizer and hands each
 * recognized gesture to onGesture through the event loop.
 */
#include "PinchGestureMonitor.h"

#include "ActivationLog.h"

#include <atomic>

PinchGestureMonitor::PinchGestureMonitor(MultitouchDevices& devices, QObject* parent)
    : QObject(parent)
    , m_source(devices)
{
}

PinchGestureMonitor::~PinchGestureMonitor()
{
    stop();
}

void PinchGestureMonitor::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled)
        start();
    else
        stop();
}

void PinchGestureMonitor::start()
{
    // The device list doubles as the running mark. If no device was found it stays empty, so the
    // next setEnabled(true) looks again.
    if (!m_devices.isEmpty())
        return;
    if (!m_source.isAvailable()) {
        static std::atomic_bool logged = false;
        if (!logged.exchange(true))
            qCCritical(lcActivation) << "MultitouchSupport unavailable";
        return;
    }
    for (MultitouchDevices::Device device : m_source.devices()) {
        m_source.registerCallback(device, [this](const char* touches, int count) { frame(touches, count); });
        m_source.start(device);
        m_devices.append(device);
    }
    qCInfo(lcActivation, "Watching %ld multitouch device(s)", long(m_devices.size()));
}

void PinchGestureMonitor::stop()
{
    for (MultitouchDevices::Device device : std::as_const(m_devices))
        m_source.stop(device);
    m_devices.clear();
}

void PinchGestureMonitor::frame(const char* touches, int count)
{
    const std::optional<Gesture> gesture = m_recognizer.frame(touches, count);
    if (!gesture)
        return;
    // Queued, so onGesture runs on this object's thread whichever thread delivers the frame. The
    // gesture is copied because the local is gone by then, and one queued before stop() is still
    // delivered.
    QMetaObject::invokeMethod(this, [this, gesture = *gesture] {
        if (onGesture)
            onGesture(gesture);
    }, Qt::QueuedConnection);
}
