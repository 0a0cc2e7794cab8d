#pragma once

#include "RunningApplication.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The desktop's services for apps and files: opening, revealing, running
// apps, the Trash and the Dock. Workspace::system() is the real one; tests
// supply their own.
class Workspace {
public:
    virtual ~Workspace() = default;

    // GUI thread. Starts the app; a failure is not reported.
    virtual void openApplication(const QString& bundlePath) = 0;
    // GUI thread. One request that shows and selects all the items.
    virtual void revealInFileManager(const QStringList& paths) = 0;

    // Any thread. The app processes of this user running now, read afresh.
    virtual QList<RunningApplication> runningApplications() const = 0;
    // Any thread. The running copies of an app, by process id: the processes
    // whose program lies inside its bundle, and those of apps with its id.
    virtual QList<qint64> runningProcesses(const QString& bundlePath,
                                           const std::optional<QString>& bundleID) const = 0;
    // Any thread. A polite quit request, never a forced one, and only to a
    // process that runs an app.
    virtual void requestQuit(qint64 processID) = 0;

    // Any thread. Moves each item to the Trash and returns those moved.
    virtual QStringList recycle(const QStringList& paths) = 0;
    // Any thread. Makes the Dock read its preferences again.
    virtual void restartDock() = 0;
    // Whether a dock reads the list that restartDock() makes it reload; the
    // launcher offers "Add to Dock" only then. None on Linux.
    virtual bool hasDock() const { return false; }
    // Any thread. The per-user cache folder of the host, where it has one.
    virtual std::optional<QString> userCacheDirectory() const = 0;

    static Workspace& system();
};
