/*
 * Walks the given root folders and builds a LaunchItem for each app bundle it keeps, from the
 * bundle's Info.plist, its file metadata and the usage source. One Walk serves the whole scan, so
 * bundle ids seen in an earlier root also shut out copies in later ones, and the order of the
 * roots decides which copy stays. Apps without a bundle id cannot be compared, so they are all
 * kept and placed after the others.
 */
#include "AppScanner.h"

#include "AppUsageSource.h"
#include "FileMetadata.h"
#include "FolderEntry.h"
#include "Paths.h"
#include "PropertyList.h"

#include <QSet>

#include <algorithm>

namespace {

class Walk {
public:
    explicit Walk(const AppUsageSource& usage)
        : m_usage(usage)
    {
    }

    // Roots start at depth 0 and folders are entered down to depth 2: root/A/B/X.app is found,
    // root/A/B/C/X.app is not. Linked folders are not followed, which keeps a link from leading
    // the walk round in circles.
    void folder(const QString& path, int depth)
    {
        const QString prefix = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
        // In the order of their names, case aside, as a listing of the folder shows them.
        QList<FolderEntry> entries = FolderEntry::list(path);
        // The order also settles which of two copies in one folder is met first and so kept.
        std::stable_sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
        for (const FolderEntry& entry : std::as_const(entries)) {
            // Dot entries are hidden.
            if (entry.name.startsWith(QLatin1Char('.')))
                continue;
            // A name ending in .app is never walked as a folder, even if consider() drops it, so
            // apps nested inside a bundle are not listed.
            if (entry.name.endsWith(QLatin1String(".app")))
                consider(prefix + entry.name, entry);
            else if (depth < 2 && entry.isFolder && !entry.isLink)
                folder(prefix + entry.name, depth + 1);
        }
    }

    // Moves the items out of the walk, so it is called once, on an expiring Walk, after the last
    // root.
    QList<LaunchItem> result() &&
    {
        QList<LaunchItem> items = std::move(m_identified);
        items += m_unidentified;
        return items;
    }

private:
    void consider(const QString& path, const FolderEntry& entry)
    {
        if (!entry.isFolder)
            return;
        // An Info.plist that yields nothing becomes an empty map: the app is still listed, without
        // id or category.
        const QVariantMap info =
            PropertyList::readRootKeys(path + QStringLiteral("/Contents/Info.plist"), recordKeys()).value_or(QVariantMap());
        // Only a real boolean true hides the app; a string or a number under this key does not.
        const QVariant backgroundOnly = info.value(QStringLiteral("LSBackgroundOnly"));
        if (backgroundOnly.typeId() == QMetaType::Bool && backgroundOnly.toBool())
            return;

        LaunchItem item;
        item.url = QUrl::fromLocalFile(path);
        item.name = FileMetadata::displayName(path).remove(QStringLiteral(".app"));
        item.bundleID = textValue(info, QStringLiteral("CFBundleIdentifier"));
        item.category = AppScanner::categoryName(textValue(info, QStringLiteral("LSApplicationCategoryType")));
        item.added = FileMetadata::dateAdded(path);
        if (!item.added)
            item.added = FileMetadata::creationDate(path);
        const AppUsage usage = m_usage.usage(path);
        item.lastUsed = usage.lastUsed;
        item.usedDates = usage.usedDates;
        item.useCount = usage.useCount;

        if (!item.bundleID)
            m_unidentified.append(std::move(item));
        else if (!m_seenIDs.contains(*item.bundleID)) {
            // The id is recorded before the item is moved from.
            m_seenIDs.insert(*item.bundleID);
            m_identified.append(std::move(item));
        }
    }

    // A key that consider() looks up must be listed here, since only these are requested from the
    // plist.
    static const QStringList& recordKeys()
    {
        static const QStringList keys{QStringLiteral("LSBackgroundOnly"), QStringLiteral("CFBundleIdentifier"),
                                      QStringLiteral("LSApplicationCategoryType")};
        return keys;
    }

    static std::optional<QString> textValue(const QVariantMap& info, const QString& key)
    {
        const QVariant value = info.value(key);
        if (value.typeId() != QMetaType::QString)
            return std::nullopt;
        return value.toString();
    }

    const AppUsageSource& m_usage;
    QSet<QString> m_seenIDs;
    QList<LaunchItem> m_identified;
    QList<LaunchItem> m_unidentified;
};

} // namespace

QStringList AppScanner::standardRoots(const Paths& paths)
{
    return {paths.systemRoot + QStringLiteral("/Applications"),
            paths.systemRoot + QStringLiteral("/System/Applications"), paths.userApplications()};
}

QList<LaunchItem> AppScanner::scan(const Paths& paths, const QStringList& extraRoots)
{
    return scan(standardRoots(paths) + extraRoots, AppUsageSource::system());
}

QList<LaunchItem> AppScanner::scan(const QStringList& roots, const AppUsageSource& usage)
{
    Walk walk(usage);
    for (const QString& root : roots)
        walk.folder(root, 0);
    return std::move(walk).result();
}

// Takes the last dotted piece and capitalises its words: "public.app-category.social-networking"
// gives "Social Networking". Text that is empty or only dots gives no category.
std::optional<QString> AppScanner::categoryName(const std::optional<QString>& type)
{
    if (!type)
        return std::nullopt;
    const QStringList pieces = type->split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;
    QStringList words = pieces.last().split(QLatin1Char('-'), Qt::SkipEmptyParts);
    for (QString& word : words)
        word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}
