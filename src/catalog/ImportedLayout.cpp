/*
 * Walks the imported entries in order, looks up each bundle id in a table made from the installed
 * apps, and appends what it finds to the layout. Folders go into a hash by id, and the order
 * refers to them by that id.
 */
#include "ImportedLayout.h"

#include <algorithm>

ImportedLayout ImportedLayout::build(const QList<ImportedEntry>& entries, const InstalledApps& installed)
{
    const QHash<QString, QString> keys = keysByBundleID(installed);
    ImportedLayout layout;
    for (const ImportedEntry& entry : entries) {
        if (const ImportedEntry::App* app = entry.asApp()) {
            if (const auto key = keys.constFind(app->bundleID); key != keys.cend())
                layout.order.append(LaunchState::Ref::app(*key));
            continue;
        }
        const ImportedEntry::Folder* folder = entry.asFolder();
        QStringList apps;
        for (const QString& bundleID : folder->bundleIDs) {
            if (const auto key = keys.constFind(bundleID); key != keys.cend())
                apps.append(*key);
        }
        // A folder is judged after its apps are matched, so one with no installed app leaves no
        // trace in either container.
        if (apps.isEmpty())
            continue;
        const LaunchFolder made{QUuid::createUuid(), folder->name, apps};
        layout.folders.insert(made.id, made);
        layout.order.append(LaunchState::Ref::folder(made.id));
    }
    return layout;
}

QHash<QString, QString> ImportedLayout::keysByBundleID(const InstalledApps& installed)
{
    QStringList appKeys = installed.keys();
    // A QHash has no fixed order; sorting makes the same app win a shared bundle id in every run.
    std::sort(appKeys.begin(), appKeys.end());
    QHash<QString, QString> keys;
    for (const QString& key : appKeys) {
        const std::optional<QString>& bundleID = installed.constFind(key)->bundleID;
        if (bundleID && !keys.contains(*bundleID))
            keys.insert(*bundleID, key);
    }
    return keys;
}
