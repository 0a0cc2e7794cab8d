/*
 * Gives the three kinds of entry one id and one hash, each by asking for the app, then the folder,
 * and taking what remains as the shortcut.
 */
#include "LaunchEntry.h"

#include "UuidText.h"

QString LaunchEntry::id() const
{
    if (const LaunchItem* item = asApp())
        return item->key();
    if (const Folder* entry = asFolder())
        return UuidText::format(entry->folder.id);
    return QStringLiteral("shortcut:") + asShortcut()->url.toString(QUrl::FullyEncoded);
}

QStringList LaunchEntry::ids(const QList<LaunchEntry>& entries)
{
    QStringList ids;
    ids.reserve(entries.size());
    for (const LaunchEntry& entry : entries)
        ids.append(entry.id());
    return ids;
}

// The leading 0, 1 or 2 keeps the kinds apart. A folder's visible apps are hashed too, as equality
// compares them.
size_t qHash(const LaunchEntry& entry, size_t seed)
{
    if (const LaunchItem* item = entry.asApp())
        return qHashMulti(seed, 0, *item);
    if (const LaunchEntry::Folder* folder = entry.asFolder())
        return qHashMulti(seed, 1, folder->folder, folder->items);
    return qHashMulti(seed, 2, *entry.asShortcut());
}
