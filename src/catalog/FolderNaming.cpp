/*
 * Counts the categories of the given apps and offers the most frequent one as a folder name.
 */
#include "FolderNaming.h"

#include <QCoreApplication>
#include <QHash>

QString FolderNaming::suggestedName(const QStringList& keys, const InstalledApps& installed)
{
    QStringList categories;  // in order of first appearance
    QHash<QString, int> counts;
    for (const QString& key : keys) {
        const auto item = installed.constFind(key);
        if (item == installed.cend() || !item->category)
            continue;
        // operator[] starts a new category at 0, so each is listed once.
        if (counts[*item->category]++ == 0)
            categories.append(*item->category);
    }
    QString best;
    for (const QString& category : categories) {
        // Strictly greater, so with counts 2 and 2 the earlier category stays.
        if (best.isNull() || counts.value(category) > counts.value(best))
            best = category;
    }
    return best.isNull() ? QCoreApplication::translate("LaunchStore", "Folder") : best;
}
