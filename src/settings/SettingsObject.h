#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class LaunchSettings;

// The settings object a view model is handed from QML; anything but the
// launcher's settings counts as none.
namespace SettingsObject {

// Points `held` at `object`'s settings: the receiver's connections to the
// settings held before are dropped and `follow` wires the new ones. False
// when `held` already pointed there.
bool hold(QObject& receiver, QPointer<LaunchSettings>& held, QObject* object,
          const std::function<void(LaunchSettings&)>& follow);

} // namespace SettingsObject
