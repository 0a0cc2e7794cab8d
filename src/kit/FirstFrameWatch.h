#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include <functional>

// Tells when a window has been shown and has drawn a frame, so an animation
// that must be seen from its start waits until it can be: a window made and
// filled before it shows, or slow to draw its first frame under load, would
// otherwise play the start of it unseen. Once drawn, it stays drawn.
class FirstFrameWatch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool drawn READ drawn NOTIFY drawnChanged)

public:
    explicit FirstFrameWatch(QObject* parent = nullptr);

    // Runs `action` once, after the window has drawn its first frame, or when
    // it is gone before that (at once without a window); never after
    // `context` is destroyed.
    static void whenDrawn(QQuickWindow* window, QObject* context, std::function<void()> action);

    QQuickWindow* window() const { return m_window; }
    void setWindow(QQuickWindow* window);
    bool drawn() const { return m_drawn; }

signals:
    void windowChanged();
    void drawnChanged();

private:
    void frameSwapped();

    QPointer<QQuickWindow> m_window;
    bool m_drawn = false;
    bool m_ran = false;
};
