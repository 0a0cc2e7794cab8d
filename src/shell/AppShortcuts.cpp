/*
 * Turns key presses into menu commands: the filter picks out fresh presses sent to a window,
 * commandFor looks them up in the main menu, and a match is run and swallowed. Everything else
 * passes on untouched.
 */
#include "AppShortcuts.h"

#include <QKeyEvent>
#include <QWindow>

AppShortcuts::AppShortcuts(std::function<void(AppMenus::Command)> run, QObject* parent)
    : QObject(parent)
    , m_run(std::move(run))
{
}

std::optional<AppMenus::Command> AppShortcuts::commandFor(QKeyCombination keys)
{
    using Command = AppMenus::Command;
    for (const AppMenus::Submenu& submenu : AppMenus::mainMenu()) {
        for (const AppMenus::Item& item : submenu.items) {
            const bool editing = item.command == Command::cut || item.command == Command::copy
                                 || item.command == Command::paste || item.command == Command::selectAll;
            // The whole combination must match: Ctrl+Q quits, Ctrl+Shift+Q does not. Editing keys
            // give no command, so they travel on to the text field.
            if (!editing && !item.shortcut.isEmpty() && item.shortcut[0] == keys)
                return item.command;
        }
    }
    return std::nullopt;
}

bool AppShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    // Keys reach a window first and its items after; the window is enough.
    if (event->type() != QEvent::KeyPress || !qobject_cast<QWindow*>(watched))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A key held down runs its command once; the repeats are passed on.
    if (key->isAutoRepeat())
        return false;
    const auto command = commandFor(key->keyCombination());
    if (!command || !m_run)
        return false;
    m_run(*command);
    return true;
}
