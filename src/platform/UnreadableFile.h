#pragma once

#include <QString>
#include <QStringList>

// Keeps a file of the user's that could not be read (a damaged layout or
// settings file) beside it, before anything writes over it, so what it held
// can still be recovered. Each one kept gets a name of its own with the
// time it was kept, "<name>.unreadable-<UTC yyyyMMdd-HHmmss-zzz>", and only
// the newest few are kept.
class UnreadableFile {
public:
    static constexpr int generations = 5;

    // Renames the file and drops the oldest beyond the last generations;
    // logs what it did. Returns the new path, or empty when nothing was moved
    // (no file there, a folder, or the rename failed).
    static QString keepAside(const QString& path);

    // The copies kept for the path, oldest first.
    static QStringList keptAside(const QString& path);
};
