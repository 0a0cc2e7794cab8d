#include "CloudDrive.h"

#include "AtomicFile.h"

#include <QFile>

std::optional<QByteArray> CloudDrive::read(const QString& path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte more than allowed tells a file that is too large, even one
    // that grows while it is read.
    QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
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
