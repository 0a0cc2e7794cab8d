/*
 * Turns a window's repeated frame signal into a single drawnChanged, and in whenDrawn into one
 * call of an action.
 */
#include "FirstFrameWatch.h"

FirstFrameWatch::FirstFrameWatch(QObject* parent)
    : QObject(parent)
{
}

void FirstFrameWatch::whenDrawn(QQuickWindow* window, QObject* context, std::function<void()> action)
{
    if (!window) {
        action();
        return;
    }
    // Owned by context, whose destruction therefore takes the watch and both connections with it.
    auto* watch = new FirstFrameWatch(context);
    const auto runOnce = [watch, action = std::move(action)] {
        // Both connections below can lead here before the deferred deletion happens.
        if (watch->m_ran)
            return;
        watch->m_ran = true;
        watch->deleteLater();
        action();
    };
    connect(watch, &FirstFrameWatch::drawnChanged, watch, runOnce);
    connect(window, &QObject::destroyed, watch, runOnce);
    watch->setWindow(window);
}

void FirstFrameWatch::setWindow(QQuickWindow* window)
{
    if (window == m_window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (window && !m_drawn) {
        // Frames may be swapped on the render thread.
        connect(window, &QQuickWindow::frameSwapped, this, &FirstFrameWatch::frameSwapped, Qt::QueuedConnection);
        // Requests a frame, since an idle window might not swap another.
        window->update();
    }
    emit windowChanged();
}

void FirstFrameWatch::frameSwapped()
{
    // A queued call can still arrive after the disconnect.
    if (m_drawn || !m_window || !m_window->isVisible())
        return;
    m_drawn = true;
    disconnect(m_window, nullptr, this, nullptr);
    emit drawnChanged();
}
