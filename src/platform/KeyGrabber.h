#pragma once

#include "KeyStroke.h"

#include <QList>
#include <functional>

// System-wide key grabs: a grabbed key with its modifiers reaches only this
// process, whichever window has the focus.
class KeyGrabber {
public:
    virtual ~KeyGrabber() = default;

    // Grabs the key with exactly these modifiers, also with Num Lock and Caps
    // Lock on. False, holding nothing, when the display refuses (another
    // client holds the key) or there is no display to grab on.
    virtual bool grab(quint32 keyCode, quint16 modifiers) = 0;
    virtual void ungrab(quint32 keyCode, quint16 modifiers) = 0;
    // The key codes the keyboard maps to the keysym.
    virtual QList<quint32> keyCodes(quint32 keysym) const = 0;

    // Every stroke of a grabbed key, on the GUI thread.
    std::function<void(const KeyStroke&)> onStroke;
};
