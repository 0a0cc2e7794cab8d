#pragma once

#include "LaunchItem.h"

#include <QFuture>
#include <QList>

class QThreadPool;
class Workspace;
struct Paths;

// What the launcher does to apps outside itself. GUI thread; no failure
// is reported.
class AppActions {
public:
    // Starts each app, in order.
    static void open(const QList<LaunchItem>& apps, Workspace& workspace);
    // One request that shows and selects all the apps in the file manager.
    static void showInFinder(const QList<LaunchItem>& apps, Workspace& workspace);
    // Appends the apps the Dock lacks to its list and restarts the Dock, on
    // the thread pool. The future tells whether the list was written; when
    // it was not, no restart is requested. The workspace must outlive the work.
    static QFuture<bool> addToDock(const QList<LaunchItem>& apps, const Paths& paths, Workspace& workspace,
                                   QThreadPool* pool);
};
