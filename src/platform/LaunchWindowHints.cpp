/*
 * Derives the launcher window's hints from one full screen flag: Qt's window flags in apply, and
 * in forStyle the values for WindowManager, where only window style consults showsInTaskbar.
 */
#include "LaunchWindowHints.h"

#include <QWindow>

namespace LaunchWindowHints {

void apply(QWindow& window, bool fullScreen)
{
    if (!fullScreen) {
        window.setFlags(Qt::Window);
        return;
    }
    window.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

WindowManager::Hints forStyle(bool fullScreen, bool showsInTaskbar)
{
    if (fullScreen)
        return {true, true, true};
    return {false, false, !showsInTaskbar};
}

} // namespace LaunchWindowHints
