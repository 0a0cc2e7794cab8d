#include "LaunchWindowHints.h"

#include <QWindow>

namespace LaunchWindowHints {

void apply(QWindow& window, bool fullScreen)
{
    if (!fullScreen) {
        window.setFlags(Qt::Window);
        return;
    }
    // A tool window stays out of the taskbar and the window cycle on X11.
    window.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

} // namespace LaunchWindowHints
