#pragma once

#include "LaunchItem.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <variant>

// Which modal dialog is open over the grid.
struct LaunchDialog {
    struct RenameApp {
        QString key;   // the app's key
        QString name;  // the name shown when the dialog opened
        bool operator==(const RenameApp&) const = default;
    };
    struct RenameFolder {
        QUuid id;
        QString name;
        bool operator==(const RenameFolder&) const = default;
    };
    struct Uninstall {
        QList<LaunchItem> apps;
        bool operator==(const Uninstall&) const = default;
    };

    std::variant<RenameApp, RenameFolder, Uninstall> value;

    static LaunchDialog renameApp(QString key, QString name) { return {RenameApp{std::move(key), std::move(name)}}; }
    static LaunchDialog renameFolder(QUuid id, QString name) { return {RenameFolder{id, std::move(name)}}; }
    static LaunchDialog uninstall(QList<LaunchItem> apps) { return {Uninstall{std::move(apps)}}; }

    // nullptr when the dialog is of another case.
    const RenameApp* asRenameApp() const { return std::get_if<RenameApp>(&value); }
    const RenameFolder* asRenameFolder() const { return std::get_if<RenameFolder>(&value); }
    const Uninstall* asUninstall() const { return std::get_if<Uninstall>(&value); }

    bool operator==(const LaunchDialog&) const = default;
};
