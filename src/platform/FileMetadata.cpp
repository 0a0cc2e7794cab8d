#include "FileMetadata.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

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

qint64 FileMetadata::itemSize(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || S_ISDIR(status.st_mode))
        return 0;
    return status.st_size;
}
