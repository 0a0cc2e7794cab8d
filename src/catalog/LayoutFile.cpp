#include "LayoutFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void LayoutFile::moveAside(const QString& path)
{
    if (!QFile::exists(path))
        return;
    QFile::remove(asidePath(path));
    QFile::rename(path, asidePath(path));
}
