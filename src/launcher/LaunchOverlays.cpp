/*
 * Builds the launcher's menus and cards in one constructor and hands each the model, store and
 * callbacks it acts on.
 */
#include "LaunchOverlays.h"

#include "LinkOpener.h"

// The workspace and the scheduler are dereferenced here, so both must be set although Services
// starts them as null.
LaunchOverlays::LaunchOverlays(Services services, QObject* parent)
    : QObject(parent)
    , m_uninstaller(services.paths, *services.workspace, *services.scheduler, services.pool)
{
    // With a system root of "/tmp/root" this is "/tmp/root/System/"; the closing slash keeps a
    // folder such as "/SystemTools" from matching as a prefix.
    const QString systemApps = services.paths.systemRoot + QStringLiteral("/System/");
    auto openURL = services.openURL ? services.openURL : [](const QUrl& url) { LinkOpener::open(url); };

    // Like the four objects below, a child of this one: Qt deletes it, and the raw pointer needs
    // no delete.
    m_entryMenu = new EntryMenuModel({services.model, services.store, services.workspace, services.paths,
                                      services.pool, systemApps, services.hideLauncher, openURL},
                                     this);
    m_launcherMenu = new LauncherMenuModel({services.model, services.store, services.settings, services.openSettings,
                                            services.hideLauncher, services.checkForUpdates,
                                            services.restart, services.quit},
                                           this);
    m_renameDialog = new RenameDialog(this);
    m_renameDialog->setModel(services.model);
    m_renameDialog->setStore(services.store);
    m_folderPanel = new FolderPanel(this);
    m_folderPanel->setModel(services.model);
    m_folderPanel->setStore(services.store);
    m_uninstall = new UninstallSheetHost({services.model, services.store, &m_uninstaller, services.workspace,
                                          services.paths.home, services.hideLauncher},
                                         this);
}
