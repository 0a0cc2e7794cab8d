#pragma once

#include "AppUsage.h"

#include <QString>

// Usage metadata of app bundles. The desktop here keeps no such index, so the
// system source knows nothing; tests and other hosts can supply their own.
class AppUsageSource {
public:
    virtual ~AppUsageSource() = default;
    virtual AppUsage usage(const QString& bundlePath) const = 0;

    static const AppUsageSource& system();
};
