#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reads a file that someone else put there (a bundle's Info.plist or icon, a
// chosen backup, another app's preferences) without ever blocking or reading
// without end. Only a regular file is read: a FIFO, socket, device or folder,
// or a link to one, is refused before it is opened, and a file larger than
// the limit is refused rather than cut. Safe on any thread.
class BoundedFile {
public:
    // The whole file, or nullopt with the reason in error (when given).
    static std::optional<QByteArray> read(const QString& path, qint64 limit, QString* error = nullptr);

    // Whether the path leads to a regular file, for readers that must open it
    // themselves (an image reader); error (when given) says why not.
    static bool isRegular(const QString& path, QString* error = nullptr);
};
