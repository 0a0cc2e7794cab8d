/*
 * Reads the user's preference files directly and combines two trackpad domains with one Dock
 * setting. Either trackpad domain is enough to turn the pinch on, while the Dock can only veto it.
 */
#include "SystemPinchGesture.h"

#include "Paths.h"
#include "PropertyList.h"

#include <QVariantMap>

namespace {

QVariant preference(const Paths& paths, const QString& domain, const QString& key)
{
    const std::optional<QVariant> root =
        PropertyList::readFile(paths.userPreferences() + u'/' + domain + QStringLiteral(".plist"));
    // A missing or unreadable file and a root that is no dictionary all give an invalid value,
    // which matches no type check below.
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return {};
    return root->toMap().value(key);
}

bool fourFingerPinchOn(const Paths& paths, const QString& domain)
{
    const QVariant value = preference(paths, domain, QStringLiteral("TrackpadFourFingerPinchGesture"));
    return value.typeId() == QMetaType::LongLong && value.toLongLong() == 2;
}

} // namespace

namespace SystemPinchGesture {

bool isEnabled(const Paths& paths)
{
    const bool pinch = fourFingerPinchOn(paths, QStringLiteral("com.apple.AppleMultitouchTrackpad"))
        || fourFingerPinchOn(paths, QStringLiteral("com.apple.driver.AppleBluetoothMultitouch.trackpad"));
    const QVariant dock = preference(paths, QStringLiteral("com.apple.dock"), QStringLiteral("showLaunchpadGestureEnabled"));
    // An absent or non-boolean setting counts as allowed; only an explicit false blocks the
    // gesture.
    const bool dockAllows = dock.typeId() != QMetaType::Bool || dock.toBool();
    return pinch && dockAllows;
}

} // namespace SystemPinchGesture
