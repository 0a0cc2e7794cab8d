/*
 * Watches the given folders and their parents through one QFileSystemWatcher. A signal for a given
 * folder is passed on as it is, while one for a mere parent counts only when a given folder has
 * appeared or vanished since the state kept in m_present.
 */
#include "FolderWatcher.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString parentOf(const QString& folder)
{
    const QFileInfo info(QDir::cleanPath(folder));
    const QString parent = info.absolutePath();
    // The root is its own parent, so it answers an empty string, which watch() skips.
    return parent == info.absoluteFilePath() ? QString() : parent;
}

} // namespace

FolderWatcher::FolderWatcher(std::function<void()> onChange)
    : m_onChange(std::move(onChange))
{
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_watcher,
                     [this](const QString& path) { changed(path); });
}

void FolderWatcher::watch(const QStringList& folders)
{
    if (const QStringList watched = m_watcher.directories(); !watched.isEmpty())
        m_watcher.removePaths(watched);
    m_folders.clear();
    m_present.clear();
    QStringList paths;
    for (const QString& folder : folders) {
        // Checked first: the watcher warns about every path it fails to add.
        if (!QFileInfo(folder).isDir() || m_folders.contains(folder))
            continue;
        m_folders.append(folder);
        m_present.insert(folder, true);
        paths.append(folder);
    }
    for (const QString& folder : std::as_const(m_folders)) {
        // A shared parent is added once: /a/b and /a/c bring in /a a single time.
        if (const QString parent = parentOf(folder); !parent.isEmpty() && !paths.contains(parent))
            paths.append(parent);
    }
    if (!paths.isEmpty())
        m_watcher.addPaths(paths);
}

void FolderWatcher::changed(const QString& path)
{
    // A path can be both a watched folder and the parent of another, so the loop below runs even
    // when this is already true and keeps m_present current.
    bool report = m_present.contains(path);
    for (const QString& folder : std::as_const(m_folders)) {
        if (parentOf(folder) != path)
            continue;
        const bool present = QFileInfo(folder).isDir();
        if (present != m_present.value(folder)) {
            m_present.insert(folder, present);
            report = true;
        }
    }
    if (report)
        m_onChange();
}
