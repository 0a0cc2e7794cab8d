#pragma once

#include <QList>
#include <functional>

// The trackpads that report raw contact frames: records of 96 bytes each,
// the normalized position as two 32-bit floats at bytes 32 and 36. Frames
// arrive on the devices' own thread.
class MultitouchDevices {
public:
    using Device = quintptr;
    using FrameCallback = std::function<void(const char* touches, int count)>;

    virtual ~MultitouchDevices() = default;

    // False when there is no source of contact frames at all.
    virtual bool isAvailable() const = 0;
    virtual QList<Device> devices() = 0;
    virtual void registerCallback(Device device, FrameCallback callback) = 0;
    virtual void start(Device device) = 0;
    virtual void stop(Device device) = 0;

    // This platform has no source of raw contact frames: unavailable.
    static MultitouchDevices& system();
};
