#pragma once

#include <QFileSystemWatcher>
#include <QStringList>

#include <functional>

// Watches folders for entries added to, removed from or renamed directly
// inside them, and for the folder itself going away; what happens deeper
// down (inside a subfolder or a bundle) is not reported. Changes arrive on
// the thread the watcher lives on.
class FolderWatcher {
public:
    explicit FolderWatcher(std::function<void()> onChange);

    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // Stops watching every folder watched so far and watches these instead;
    // folders that don't exist or can't be watched are skipped silently.
    void watch(const QStringList& folders);

    QStringList folders() const { return m_watcher.directories(); }

private:
    QFileSystemWatcher m_watcher;
};
