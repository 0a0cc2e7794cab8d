#pragma once

#include <QList>
#include <QString>
#include <optional>

// The processes of this user that run a program inside an app bundle, read
// from the kernel's process table (/proc, or a copy of its shape for tests).
// Other users' processes cannot be read and are left out. Any thread.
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
    QString m_root;
};
