/*
 * Moves a receiver from one settings object to another, dropping the old connections before the
 * new ones are wired.
 */
#include "SettingsObject.h"

#include "LaunchSettings.h"

namespace SettingsObject {

bool hold(QObject& receiver, QPointer<LaunchSettings>& held, QObject* object,
          const std::function<void(LaunchSettings&)>& follow)
{
    auto* settings = qobject_cast<LaunchSettings*>(object);
    // An object of another type casts to null, so it matches an empty pointer.
    if (settings == held)
        return false;
    if (held)
        QObject::disconnect(held, nullptr, &receiver, nullptr);
    held = settings;
    if (held)
        follow(*held);
    return true;
}

} // namespace SettingsObject
