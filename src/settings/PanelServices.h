#pragma once

#include <QUrl>
#include <functional>

// What the settings tabs reach outside the settings: the application sets
// these once at start-up; an unset one leaves its row at its safe default
// (no pinch warning, a button that does nothing).
struct PanelServices {
    // Whether the system's own pinch gesture that opens its app grid is on.
    // Called on a pool thread: it reads files and must touch no GUI object.
    static inline std::function<bool()> systemPinchEnabled;
    // The key monitor's Accessibility permission request.
    static inline std::function<void()> requestKeyPermission;
    static inline std::function<void(const QUrl&)> openURL;
    // Whether the global hot key of the current shortcut is registered.
    static inline std::function<bool()> shortcutRegistered;
};
