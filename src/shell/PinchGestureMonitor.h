#pragma once

#include "MultitouchDevices.h"
#include "PinchRecognizer.h"

#include <QObject>
#include <functional>
#include <memory>

// Opens and closes the launcher on a pinch or spread of four or more
// fingers on a trackpad. Contact frames are recognised on the devices'
// thread; each gesture reaches onGesture on the GUI thread.
class PinchGestureMonitor : public QObject {
    Q_OBJECT

public:
    using Gesture = PinchRecognizer::Gesture;

    explicit PinchGestureMonitor(MultitouchDevices& devices = MultitouchDevices::system(), QObject* parent = nullptr);
    // Stops the devices, so no frame reaches a monitor that is gone.
    ~PinchGestureMonitor() override;

    bool isEnabled() const { return m_enabled; }
    // Any value, equal or not: true starts the monitor, false stops it.
    void setEnabled(bool enabled);
    bool isRunning() const { return !m_devices.isEmpty(); }

    std::function<void(Gesture)> onGesture;

private:
    void start();
    void stop();
    void frame(const char* touches, int count);

    MultitouchDevices& m_source;
    bool m_enabled = false;
    QList<MultitouchDevices::Device> m_devices;
    // Touched only by the devices' thread, through the frame callback.
    PinchRecognizer m_recognizer;
};
