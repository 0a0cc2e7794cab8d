#pragma once

#include "LaunchItem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The installed apps a scan found, kept in the cache between runs, so that a
// start can draw its first page before its own scan lands. What is kept holds
// the extra folders it was scanned with; it answers only for those. Safe on
// any thread.
class InstalledAppsFile {
public:
    // Far above what 100,000 apps take.
    static constexpr qint64 largestFile = 128 * 1024 * 1024;

    static QByteArray encode(const QList<LaunchItem>& apps, const QStringList& extraRoots);
    // None when the bytes are not one whole file of this kind, or were kept
    // for other extra folders.
    static std::optional<QList<LaunchItem>> decode(const QByteArray& bytes, const QStringList& extraRoots);

    static std::optional<QList<LaunchItem>> read(const QString& path, const QStringList& extraRoots);
};
