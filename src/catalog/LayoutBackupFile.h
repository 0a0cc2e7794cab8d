#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// A layout backup file on disk, read and written on the thread pool so that
// the settings panel never waits for the disk; each result comes back on the
// thread of the given context object, and not at all once it is gone.
class LayoutBackupFile {
public:
    // What the save panel offers.
    static inline const QString defaultName = QStringLiteral("Zelo Launch Layout.json");

    // error: none when the whole file landed; the file is replaced in one step.
    using Written = std::function<void(std::optional<QString> error)>;
    // data: none when the file could not be read, with the reason in error.
    using Read = std::function<void(std::optional<QByteArray> data, QString error)>;

    static void write(const QString& path, const QByteArray& data, QObject* context, Written done);
    static void read(const QString& path, QObject* context, Read done);
};
