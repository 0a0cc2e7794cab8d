#include "FileMetadata.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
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
    // One statx asking for the birth time alone, and no detour through local
    // time, which costs a look at the time zone for every bundle of a scan.
    struct statx status {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_STATX_SYNC_AS_STAT | AT_NO_AUTOMOUNT, STATX_BTIME,
                &status) != 0
        || !(status.stx_mask & STATX_BTIME))
        return std::nullopt;
    const qint64 ms = qint64(status.stx_btime.tv_sec) * 1000 + status.stx_btime.tv_nsec / 1'000'000;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

qint64 FileMetadata::itemSize(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || S_ISDIR(status.st_mode))
        return 0;
    return status.st_size;
}
