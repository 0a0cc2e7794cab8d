#pragma once

#include "WindowManager.h"

// The window manager reached through the extended window-manager hints of X11,
// on the display the application opened. Without an X11 display it does
// nothing and knows no active window.
class X11WindowManager final : public WindowManager {
public:
    void applyHints(QWindow& window, const Hints& hints) override;
    std::optional<WindowId> activeWindowOfOtherApp() const override;
    bool isOpen(WindowId window) const override;
    void activate(WindowId window) override;
};
