#pragma once

#include "AppMenus.h"

#include <QKeyCombination>
#include <QObject>
#include <functional>
#include <optional>

// The main menu's key equivalents, which the desktop has no menu bar to
// carry: an application-wide filter that turns them into menu commands
// while a window of the app has the keyboard. The Edit menu's keys are left
// to the text fields.
class AppShortcuts : public QObject {
    Q_OBJECT
public:
    explicit AppShortcuts(std::function<void(AppMenus::Command)> run, QObject* parent = nullptr);

    // The menu command a key press stands for, if any.
    static std::optional<AppMenus::Command> commandFor(QKeyCombination keys);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(AppMenus::Command)> m_run;
};
