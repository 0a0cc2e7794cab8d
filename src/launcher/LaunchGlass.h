#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// What the launcher's glass surfaces draw under themselves: the launcher's
// own backdrop (the blurred wallpaper, colour or gradient), cut to their
// shape, since no compositor blurs behind the window here. Images made off
// screen for the snapshots get a flat fill instead.
class LaunchGlass : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQuickItem* backdrop READ backdrop WRITE setBackdrop NOTIFY backdropChanged)
    // Set once for the process: present when ZELO_LAUNCH_SNAPSHOT is set, whatever its value.
    Q_PROPERTY(bool offscreenRendering READ offscreenRendering CONSTANT)

public:
    explicit LaunchGlass(QObject* parent = nullptr);

    QQuickItem* backdrop() const { return m_backdrop; }
    void setBackdrop(QQuickItem* backdrop);
    static bool offscreenRendering();

signals:
    void backdropChanged();

private:
    QPointer<QQuickItem> m_backdrop;
};
