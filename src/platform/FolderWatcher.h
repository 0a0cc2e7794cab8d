#pragma once

#include <QFileSystemWatcher>
#include <QHash>
#include <QStringList>

#include <functional>

// Watches folders for entries added to, removed from or renamed directly
// inside them, and for the folder itself being renamed or going away; what
// happens deeper down (inside a subfolder or a bundle) is not reported.
// Changes arrive on the thread the watcher lives on.
class FolderWatcher {
public:
    explicit FolderWatcher(std::function<void()> onChange);

    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // Stops watching every folder watched so far and watches these instead;
    // folders that don't exist or can't be watched are skipped silently.
    void watch(const QStringList& folders);

    QStringList folders() const { return m_folders; }

private:
    void changed(const QString& path);

    std::function<void()> m_onChange;
    QStringList m_folders;
    // The system's watcher tells nothing when a watched folder itself is
    // renamed, so the folders' parents are watched too and each folder's
    // presence at its path is compared on their changes.
    QHash<QString, bool> m_present;
    QFileSystemWatcher m_watcher;
};
