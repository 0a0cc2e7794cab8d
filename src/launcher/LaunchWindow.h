#pragma once

#include "PresentationStyle.h"

#include <QRect>

class QWindow;

// The launcher's window as its controller sees it; the controller decides
// when and where, this only does it.
class LaunchWindow {
public:
    virtual ~LaunchWindow() = default;

    virtual bool isVisible() const = 0;
    virtual PresentationStyle style() const = 0;
    // Full-screen style: covers frame. Window style: centred on the screen
    // whose frame is given, keeping its size.
    virtual void place(const QRect& frame) = 0;
    // Shows it in front and gives it the keyboard.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    // Has the keyboard.
    virtual bool isKeyWindow() const { return false; }
    // The window that input monitors watch; none for stand-ins.
    virtual QWindow* qtWindow() { return nullptr; }
};
