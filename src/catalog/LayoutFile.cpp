/*
 * Reads and writes the layout file as a whole, with a size limit on reading and the parsing left
 * to LaunchState.
 */
#include "LayoutFile.h"

#include "AtomicFile.h"
#include "BoundedFile.h"
#include "UnreadableFile.h"

#include <QFileInfo>

LayoutFile::Loaded LayoutFile::read(const QString& path)
{
    Loaded loaded;
    // Reported apart from the state, so the caller can tell a missing file from one that exists
    // but gave no layout.
    loaded.exists = QFileInfo::exists(path);
    if (loaded.exists) {
        if (const std::optional<QByteArray> bytes = BoundedFile::read(path, largestFile))
            loaded.state = LaunchState::fromJsonBytes(*bytes);
    }
    return loaded;
}

bool LayoutFile::write(const QString& path, const QByteArray& bytes)
{
    return AtomicFile::write(path, bytes);
}

void LayoutFile::moveAside(const QString& path)
{
    UnreadableFile::keepAside(path);
}
