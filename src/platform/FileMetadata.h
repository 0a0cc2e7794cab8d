#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The file manager's view of a path: its display name, dates and size.
class FileMetadata {
public:
    static QString displayName(const QString& path);
    // When the item was put into its folder; this file system does not record it.
    static std::optional<QDateTime> dateAdded(const QString& path);
    static std::optional<QDateTime> creationDate(const QString& path);
    // The bytes of the item itself, never of what it points to: a symbolic
    // link counts as the link, a folder as 0 (its contents are not added).
    // An item that cannot be read counts 0.
    static qint64 itemSize(const QString& path);
};
