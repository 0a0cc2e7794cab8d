/*
 * Supplies a device source that lists no devices and ignores registration, start and stop, so
 * callers can use the interface without a null check.
 */
#include "MultitouchDevices.h"

namespace {

class NoMultitouchDevices final : public MultitouchDevices {
public:
    bool isAvailable() const override { return false; }
    QList<Device> devices() override { return {}; }
    void registerCallback(Device, FrameCallback) override {}
    void start(Device) override {}
    void stop(Device) override {}
};

} // namespace

MultitouchDevices& MultitouchDevices::system()
{
    static NoMultitouchDevices devices;
    return devices;
}
