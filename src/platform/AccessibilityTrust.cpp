/*
 * Supplies a system trust that always says yes, as one shared object made on first use.
 */
#include "AccessibilityTrust.h"

namespace {

class AlwaysTrusted final : public AccessibilityTrust {
public:
    bool isTrusted() const override { return true; }
    bool requestTrust() override { return true; }
};

} // namespace

AccessibilityTrust& AccessibilityTrust::system()
{
    static AlwaysTrusted trust;
    return trust;
}
