#pragma once

#include "OnboardingLoop.h"

#include <QPointF>
#include <QtQml/qqmlregistration.h>

// The "open" page's miniature launcher: closed for 1.4 s (the pinch glyph
// shows), then open for 3 s, over and over. Stopped, it is left closed.
class MiniLauncherLoop : public OnboardingLoop {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(int columnCount READ columnCount CONSTANT)
    Q_PROPERTY(int iconLimit READ iconLimit CONSTANT)

public:
    static constexpr int columns = 4;
    static constexpr int iconCount = 12;

    explicit MiniLauncherLoop(QObject* parent = nullptr);
    explicit MiniLauncherLoop(Scheduler& scheduler, QObject* parent = nullptr);

    bool isOpen() const { return m_open; }
    int columnCount() const { return columns; }
    int iconLimit() const { return iconCount; }

    // Where the icon of index sits away from its cell: closed, the icons
    // gather 14 points per row and column towards the middle.
    Q_INVOKABLE static QPointF offset(int index, bool open);

signals:
    void openChanged();

private:
    void setOpen(bool open);

    bool m_open = false;
};
