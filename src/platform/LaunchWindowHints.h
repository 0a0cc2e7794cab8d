#pragma once

#include "WindowManager.h"

class QWindow;

// The window-manager hints of the launcher window.
namespace LaunchWindowHints {

// Full screen: frameless and above other windows. Otherwise an ordinary
// titled window.
void apply(QWindow& window, bool fullScreen);

// Full screen: above the others, on every desktop, out of the taskbar and
// the pager. Window style: an ordinary window, in the taskbar when the app
// shows itself there.
WindowManager::Hints forStyle(bool fullScreen, bool showsInTaskbar);

} // namespace LaunchWindowHints
