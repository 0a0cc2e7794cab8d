#pragma once

#include "EntryMenuModel.h"
#include "FolderPanel.h"
#include "LauncherMenuModel.h"
#include "Paths.h"
#include "RenameDialog.h"
#include "UninstallSheetHost.h"
#include "Uninstaller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class LaunchSettings;
class QThreadPool;
class Scheduler;
class Workspace;

// The launcher's menus and the cards over its grid (rename card, folder
// panel, uninstall sheet), made once with what they act on and handed to
// the launcher screen as one object.
class LaunchOverlays : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the launcher's window controller.")
    Q_PROPERTY(EntryMenuModel* entryMenu READ entryMenu CONSTANT)
    Q_PROPERTY(LauncherMenuModel* launcherMenu READ launcherMenu CONSTANT)
    Q_PROPERTY(RenameDialog* renameDialog READ renameDialog CONSTANT)
    Q_PROPERTY(FolderPanel* folderPanel READ folderPanel CONSTANT)
    Q_PROPERTY(UninstallSheetHost* uninstall READ uninstall CONSTANT)

public:
    struct Services {
        LaunchModel* model = nullptr;
        LaunchStore* store = nullptr;
        LaunchSettings* settings = nullptr;
        Workspace* workspace = nullptr;
        Scheduler* scheduler = nullptr;
        QThreadPool* pool = nullptr;
        Paths paths;
        // The window controller's hide without bringing back the app in front.
        std::function<void()> hideLauncher;
        // The window controller's General tab of the settings.
        std::function<void()> openSettings;
        // The update wrapper's check; none in a development build.
        std::function<void()> checkForUpdates;
        // The window controller's restart: a new copy starts and this one
        // quits; false when the new copy could not start.
        std::function<bool()> restart;
        // Ending the app; by default the application's quit.
        std::function<void()> quit;
        // Opening a search shortcut's link; by default the desktop's opener.
        std::function<void(const QUrl&)> openURL;
    };

    explicit LaunchOverlays(Services services, QObject* parent = nullptr);

    EntryMenuModel* entryMenu() const { return m_entryMenu; }
    LauncherMenuModel* launcherMenu() const { return m_launcherMenu; }
    RenameDialog* renameDialog() const { return m_renameDialog; }
    FolderPanel* folderPanel() const { return m_folderPanel; }
    UninstallSheetHost* uninstall() const { return m_uninstall; }

private:
    Uninstaller m_uninstaller;
    EntryMenuModel* m_entryMenu;
    LauncherMenuModel* m_launcherMenu;
    RenameDialog* m_renameDialog;
    FolderPanel* m_folderPanel;
    UninstallSheetHost* m_uninstall;
};
