#pragma once

#include <QtGlobal>

// One press or release of a grabbed key, in the X server's terms: its key
// code and the modifier state (Num Lock removed). A press that the server's
// auto-repeat made is marked as a repeat.
struct KeyStroke {
    quint32 keyCode = 0;
    quint16 state = 0;
    bool isPress = true;
    bool isRepeat = false;

    bool operator==(const KeyStroke&) const = default;
};
