#pragma once

#include <QObject>
#include <functional>

// Runs a modal file panel from the settings over the launcher: the launcher's
// controller (when given) is told before and after, so the full-screen
// launcher lets the panel stand above it and does not hide when the panel
// takes the keyboard, and takes the keyboard back afterwards.
namespace ModalPanel {

void run(QObject* controller, const std::function<void()>& panel);

} // namespace ModalPanel
