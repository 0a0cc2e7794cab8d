#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The file manager's view of a path: its display name and its dates.
class FileMetadata {
public:
    static QString displayName(const QString& path);
    // When the item was put into its folder; this file system does not record it.
    static std::optional<QDateTime> dateAdded(const QString& path);
    static std::optional<QDateTime> creationDate(const QString& path);
};
