#pragma once

#include <QProcessEnvironment>

class UserDefaults;

// Whether the first-run onboarding was completed, kept as the user default
// "onboardingVersion". "ZELO_ONBOARDING" in the environment shows it again.
class OnboardingRecord {
public:
    static constexpr int current = 1;

    static bool isComplete(const UserDefaults& defaults,
                           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    static void markComplete(UserDefaults& defaults);
};
