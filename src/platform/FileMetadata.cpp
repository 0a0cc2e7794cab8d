#include "FileMetadata.h"

#include <QFileInfo>

QString FileMetadata::displayName(const QString& path)
{
    return QFileInfo(path).fileName();
}

std::optional<QDateTime> FileMetadata::dateAdded(const QString&)
{
    return std::nullopt;
}

std::optional<QDateTime> FileMetadata::creationDate(const QString& path)
{
    const QDateTime born = QFileInfo(path).birthTime();
    if (!born.isValid())
        return std::nullopt;
    return born.toUTC();
}
