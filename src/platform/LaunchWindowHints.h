#pragma once

class QWindow;

// The window-manager hints of the launcher window.
namespace LaunchWindowHints {

// Full screen: frameless, above other windows, left out of the taskbar and
// the window cycle. Otherwise an ordinary titled window.
void apply(QWindow& window, bool fullScreen);

} // namespace LaunchWindowHints
