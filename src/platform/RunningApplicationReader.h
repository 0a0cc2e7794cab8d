#pragma once

#include "ProcessTable.h"
#include "RunningApplication.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>

// Turns the programs of the process table into running applications, with
// each bundle's id and activation policy read from its Info.plist once (and
// again when the list changes on disk). Any thread.
class RunningApplicationReader {
public:
    explicit RunningApplicationReader(ProcessTable table = ProcessTable());

    QList<RunningApplication> read();
    RunningApplication describe(qint64 processID, const QString& bundlePath);
    const ProcessTable& table() const { return m_table; }

private:
    struct Bundle {
        QDateTime modified;
        std::optional<QString> bundleID;
        bool isRegular = true;
    };

    Bundle bundle(const QString& path);

    ProcessTable m_table;
    QMutex m_mutex;
    QHash<QString, Bundle> m_bundles;
};
