#include "CloudDrive.h"

#include "AtomicFile.h"
#include "BoundedFile.h"

std::optional<QByteArray> CloudDrive::read(const QString& path, qint64 limit)
{
    return BoundedFile::read(path, limit);
}

bool CloudDrive::write(const QString& path, const QByteArray& bytes)
{
    return AtomicFile::write(path, bytes);
}

void CloudDrive::startDownloading(const QString& path)
{
    // The folder holds only what is already local.
    Q_UNUSED(path);
}
