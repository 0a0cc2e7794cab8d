/*
 * Passes apps to the Workspace as local file paths. Opening and revealing happen in the caller's
 * thread, while the Dock change runs on a pool.
 */
#include "AppActions.h"

#include "DockPreferences.h"
#include "Workspace.h"

#include <QThreadPool>
#include <QtConcurrent>

void AppActions::open(const QList<LaunchItem>& apps, Workspace& workspace)
{
    for (const LaunchItem& app : apps)
        workspace.openApplication(app.url.toLocalFile());
}

void AppActions::showInFinder(const QList<LaunchItem>& apps, Workspace& workspace)
{
    QStringList paths;
    for (const LaunchItem& app : apps)
        paths.append(app.url.toLocalFile());
    workspace.revealInFileManager(paths);
}

QFuture<bool> AppActions::addToDock(const QList<LaunchItem>& apps, const Paths& paths, Workspace& workspace,
                                    QThreadPool* pool)
{
    // The apps and the file path are captured as copies because the caller's may be gone when this
    // runs.
    return QtConcurrent::run(pool, [apps, domainFile = DockPreferences::domainFile(paths), &workspace] {
        if (!DockPreferences::addApps(domainFile, apps))
            return false;
        workspace.restartDock();
        return true;
    });
}
