/*
 * Keeps completion as a version number, so raising current makes a lower stored number count as
 * not complete.
 */
#include "OnboardingRecord.h"

#include "UserDefaults.h"

namespace {

const QString versionKey = QStringLiteral("onboardingVersion");

} // namespace

bool OnboardingRecord::isComplete(const UserDefaults& defaults, const QProcessEnvironment& environment)
{
    // Presence alone decides: a value of 0 acts like 1.
    if (environment.contains(QStringLiteral("ZELO_ONBOARDING")))
        return false;
    return defaults.integerValue(versionKey) >= current;
}

void OnboardingRecord::markComplete(UserDefaults& defaults)
{
    defaults.set(versionKey, qint64(current));
}
