#include "SceneSettle.h"

#include <QQuickWindow>

using namespace std::chrono;

void SceneSettle::await(QQuickWindow* window, Scheduler& scheduler, Waits waits, std::function<void()> settled)
{
    if (!window) {
        scheduler.schedule(waits.least, nullptr, std::move(settled));
        return;
    }
    // Not the window's child: a window that goes away still ends the wait.
    auto* settle = new SceneSettle(scheduler, waits, std::move(settled));
    // The window's signals for a frame: afterAnimating on the GUI thread,
    // frameSwapped on the render thread, where the threaded loop draws.
    connect(window, &QQuickWindow::afterAnimating, settle, &SceneSettle::frameStarted);
    connect(window, &QQuickWindow::frameSwapped, settle, &SceneSettle::frameShown, Qt::QueuedConnection);
    // The change may draw nothing new: one frame is drawn anyway.
    window->update();
}

SceneSettle::SceneSettle(Scheduler& scheduler, Waits waits, std::function<void()> settled, QObject* parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_waits(waits)
    , m_settled(std::move(settled))
    , m_start(scheduler.now())
{
    m_scheduler.schedule(pollInterval, this, [this] { poll(); });
}

void SceneSettle::frameStarted()
{
    m_drawing = true;
    m_drawnSinceStart = true;
    m_lastStarted = m_scheduler.now();
}

void SceneSettle::frameShown()
{
    m_drawing = false;
    m_lastShown = m_scheduler.now();
}

void SceneSettle::poll()
{
    if (!isSettled()) {
        m_scheduler.schedule(pollInterval, this, [this] { poll(); });
        return;
    }
    const auto settled = std::move(m_settled);
    deleteLater();
    if (settled)
        settled();
}

bool SceneSettle::isSettled() const
{
    const milliseconds elapsed = since(m_start);
    if (elapsed >= m_waits.most)
        return true;
    if (elapsed < m_waits.least || !m_drawnSinceStart)
        return false;
    // A slow frame still being drawn is no quiet, however long it takes.
    if (m_drawing && since(m_lastStarted) < stalledFrame)
        return false;
    return since(std::max(m_lastStarted, m_lastShown)) >= m_waits.quiet;
}

milliseconds SceneSettle::since(const QDateTime& moment) const
{
    return milliseconds(moment.msecsTo(m_scheduler.now()));
}
