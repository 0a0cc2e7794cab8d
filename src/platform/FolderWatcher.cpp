#include "FolderWatcher.h"

#include <QFileInfo>

FolderWatcher::FolderWatcher(std::function<void()> onChange)
{
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_watcher,
                     [onChange = std::move(onChange)] { onChange(); });
}

void FolderWatcher::watch(const QStringList& folders)
{
    if (const QStringList watched = m_watcher.directories(); !watched.isEmpty())
        m_watcher.removePaths(watched);
    QStringList openable;
    for (const QString& folder : folders) {
        // Checked first: the watcher warns about every path it fails to add.
        if (QFileInfo(folder).isDir() && !openable.contains(folder))
            openable.append(folder);
    }
    if (!openable.isEmpty())
        m_watcher.addPaths(openable);
}
