#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The app processes this launcher started, each held by a process file
// descriptor so that a quit request can never reach an unrelated process
// that later got the same id. GUI thread only.
class LaunchedProcesses {
public:
    LaunchedProcesses() = default;
    LaunchedProcesses(const LaunchedProcesses&) = delete;
    LaunchedProcesses& operator=(const LaunchedProcesses&) = delete;
    ~LaunchedProcesses();

    // A process that cannot be held (already gone) is not recorded.
    void add(qint64 processID, const QString& bundleID);
    // Those still running, oldest first; the ended ones are forgotten.
    QList<qint64> running(const QString& bundleID);
    // Sends the termination signal; false for a process not recorded here.
    bool terminate(qint64 processID);

private:
    struct Process {
        int descriptor;
        QString bundleID;
    };

    void forgetEnded();

    QHash<qint64, Process> m_processes;
    QList<qint64> m_launchOrder;
};
