/*
 * Gives the base loop two timed steps that toggle one flag, and computes the icons' displacement
 * for either state.
 */
#include "MiniLauncherLoop.h"

using namespace std::chrono_literals;

MiniLauncherLoop::MiniLauncherLoop(QObject* parent)
    : MiniLauncherLoop(Scheduler::system(), parent)
{
}

MiniLauncherLoop::MiniLauncherLoop(Scheduler& scheduler, QObject* parent)
    : OnboardingLoop(scheduler, parent)
{
    setSteps({{1400ms, [this] { setOpen(true); }}, {3000ms, [this] { setOpen(false); }}}, true);
}

QPointF MiniLauncherLoop::offset(int index, bool open)
{
    if (open)
        return {};
    const int row = index / columns;
    const int column = index % columns;
    // 1.5 and 1 are the middles of columns 0 to 3 and rows 0 to 2: index 0 gives (-21, -14), index
    // 11 gives (21, 14).
    return {(column - 1.5) * 14, (row - 1) * 14.0};
}

void MiniLauncherLoop::setOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    emit openChanged();
}
