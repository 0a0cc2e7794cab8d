/*
 * The system source answers every query with an empty record: no dates, zero uses.
 */
#include "AppUsageSource.h"

namespace {

class NoAppUsage final : public AppUsageSource {
public:
    AppUsage usage(const QString&) const override { return {}; }
};

} // namespace

const AppUsageSource& AppUsageSource::system()
{
    static const NoAppUsage source;
    return source;
}
