#pragma once

#include <QtGlobal>
#include <optional>

class QWindow;

// What the launcher asks of the desktop's window manager: where its window
// stands (above the others, on every desktop, in the taskbar or not) and
// which window of another app was active, so it can be given back later.
// Where no window manager answers, nothing is remembered or activated.
class WindowManager {
public:
    using WindowId = quint64;

    struct Hints {
        bool stayOnTop = false;
        bool allDesktops = false;
        bool skipTaskbar = false;
        bool operator==(const Hints&) const = default;
    };

    virtual ~WindowManager() = default;

    // Applies the hints to a top-level window; call it before each time it is
    // shown, as the hints of a withdrawn window are forgotten.
    virtual void applyHints(QWindow& window, const Hints& hints) = 0;
    // The active window when it belongs to another process; none when a
    // window of this app is active or no window manager tells.
    virtual std::optional<WindowId> activeWindowOfOtherApp() const = 0;
    // The window still exists and is managed.
    virtual bool isOpen(WindowId window) const = 0;
    // Asks the window manager to activate the window.
    virtual void activate(WindowId window) = 0;

    static WindowManager& system();
};
