#pragma once

#include "KeyGrabber.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QSet>

// Passive key grabs on the root windows of the X display that the
// application opened, read back by a native event filter. Without an X11
// display nothing is grabbed.
class X11KeyGrabber final : public KeyGrabber, public QAbstractNativeEventFilter {
public:
    X11KeyGrabber() = default;
    ~X11KeyGrabber() override;

    bool grab(quint32 keyCode, quint16 modifiers) override;
    void ungrab(quint32 keyCode, quint16 modifiers) override;
    QList<quint32> keyCodes(quint32 keysym) const override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool ensureFilter();
    // Read from the display once, at the first grab.
    quint16 numLockMask();
    QList<quint16> lockVariants();

    bool m_filterInstalled = false;
    quint16 m_numLockMask = 0;
    QSet<quint64> m_grabbed;                  // key code << 16 | modifiers
    QHash<quint32, quint32> m_lastRelease;    // key code -> server time
};
