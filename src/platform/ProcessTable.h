#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <memory>
#include <optional>

// The processes of this user that run a program inside an app bundle, read
// from the kernel's process table (/proc, or a copy of its shape for tests).
// Other users' processes cannot be read and are left out. Any thread.
//
// The table is read every few seconds for as long as the app runs, hidden
// or not, so a read looks again only at what changed: a process seen
// before, still running the same program, keeps what was found for it.
class ProcessTable {
public:
    struct Program {
        qint64 processID = 0;
        // The running program: the executable, or the script an interpreter
        // runs from a bundle's Contents/MacOS folder.
        QString path;
        // The innermost .app folder holding it.
        QString bundlePath;

        bool operator==(const Program&) const = default;
    };

    explicit ProcessTable(QString root = QStringLiteral("/proc"));

    QList<Program> programs() const;
    // The one process, when it still runs a program inside a bundle.
    std::optional<Program> program(qint64 processID) const;

    // The innermost folder named *.app on the path, or empty.
    static QString bundleOf(const QString& path);

private:
    // What a read found for a process: the identity of its folder (another
    // process given the same id gets another one), its program's link, the result.
    struct Seen {
        quint64 folder = 0;
        QByteArray exeLink;
        std::optional<Program> program;
        quint64 read = 0;  // the last read that found the process
    };
    struct Memory {
        QMutex mutex;
        quint64 reads = 0;
        QHash<qint64, Seen> seen;
    };

    std::optional<Program> program(qint64 processID, const QString& folder, const QString& executable) const;

    QString m_root;
    std::shared_ptr<Memory> m_memory = std::make_shared<Memory>();
};
