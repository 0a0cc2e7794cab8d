#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

// The app processes this launcher started, each held by a process file
// descriptor so that a quit request can never reach an unrelated process
// that later got the same id. Any thread.
class LaunchedProcesses {
public:
    struct Process {
        qint64 processID = 0;
        QString bundlePath;
    };

    LaunchedProcesses() = default;
    LaunchedProcesses(const LaunchedProcesses&) = delete;
    LaunchedProcesses& operator=(const LaunchedProcesses&) = delete;
    ~LaunchedProcesses();

    // A process that cannot be held (already gone) is not recorded.
    void add(qint64 processID, const QString& bundlePath);
    // Those still running, oldest first; the ended ones are forgotten.
    QList<Process> running();
    // Sends the termination signal; false for a process not recorded here.
    bool terminate(qint64 processID);

private:
    struct Held {
        int descriptor;
        QString bundlePath;
    };

    void forgetEnded();

    QMutex m_mutex;
    QHash<qint64, Held> m_processes;
    QList<qint64> m_launchOrder;
};
