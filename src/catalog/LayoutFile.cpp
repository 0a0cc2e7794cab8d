#include "LayoutFile.h"

#include "AtomicFile.h"

#include <QFile>

LayoutFile::Loaded LayoutFile::read(const QString& path)
{
    QFile file(path);
    Loaded loaded;
    loaded.exists = file.exists();
    if (loaded.exists && file.open(QIODevice::ReadOnly))
        loaded.state = LaunchState::fromJsonBytes(file.readAll());
    return loaded;
}

bool LayoutFile::write(const QString& path, const QByteArray& bytes)
{
    return AtomicFile::write(path, bytes);
}

void LayoutFile::moveAside(const QString& path)
{
    if (!QFile::exists(path))
        return;
    QFile::remove(asidePath(path));
    QFile::rename(path, asidePath(path));
}
