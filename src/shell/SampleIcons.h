#pragma once

#include "LaunchItem.h"

#include <QList>
#include <QStringList>

// The apps whose icons the onboarding's demos draw: the familiar apps in a
// fixed order where they are installed, then the other installed apps, at
// most sixteen.
namespace SampleIcons {

constexpr int maximumCount = 16;

// The familiar apps, by name, in the order the demos show them.
const QStringList& sampleApps();

// The app paths to show out of the installed apps (in the store's order).
// An app installed twice counts once, from the first place it was found.
QStringList pick(const QList<LaunchItem>& apps);

} // namespace SampleIcons
