#pragma once

#include "LaunchpadKeyEvent.h"

#include <functional>

// The source of the key monitor's events: while installed it hands every
// event to the handler, which returns false to swallow it.
class LaunchpadKeyTap {
public:
    using Handler = std::function<bool(const LaunchpadKeyEvent&)>;

    virtual ~LaunchpadKeyTap() = default;

    // False when the tap cannot be created.
    virtual bool install(Handler handler) = 0;
    virtual void remove() = 0;
    // After the source has switched the tap off.
    virtual void enable() = 0;
};
