#include "DisplayedEntries.h"

#include "UuidText.h"

namespace {

class EntryBuilder {
public:
    EntryBuilder(const LaunchState& state, const DisplayedEntries::Visibility& visibility, qsizetype size)
        : m_state(state)
        , m_visibility(visibility)
    {
        m_shownApps.reserve(size);
        m_entries.reserve(size);
        m_ids.reserve(size);
        m_refs.reserve(size);
    }

    void add(const LaunchState::Ref& ref)
    {
        if (ref.isFolder()) {
            addFolder(ref);
            return;
        }
        const QString key = ref.appKey();
        if (const LaunchItem* item = takeVisible(key))
            append(LaunchEntry::app(DisplayedEntries::displayed(*item, key, m_state.renames)), key, ref);
        else
            m_unshown.append(ref);
    }

    void appendFolder(LaunchEntry entry, const QString& id, const QUuid& recordID)
    {
        m_folderIDs.insert(id);
        std::optional<LaunchState::Ref> ref;
        if (m_state.folders.contains(recordID)) {
            ref = LaunchState::Ref::folder(recordID);
            m_shownFolders.insert(recordID);
        }
        append(std::move(entry), id, ref);
    }

    DisplayedEntries::Built result()
    {
        // An app has one slot in the order, so only a folder's slot can
        // stand for an entry elsewhere: twice in a hand-edited order, or
        // under another key than the record's own id.
        m_unshown.removeIf([this](const LaunchState::Ref& ref) {
            return ref.isFolder() && m_shownFolders.contains(ref.folderID());
        });
        return {std::move(m_entries), std::move(m_ids), std::move(m_refs), std::move(m_unshown)};
    }

private:
    // Every folder slot goes to the unshown ones; result() drops those that
    // an entry stands for.
    void addFolder(const LaunchState::Ref& ref)
    {
        m_unshown.append(ref);
        const auto folder = m_state.folders.constFind(ref.folderID());
        if (folder == m_state.folders.cend())
            return;
        // The entry's id is the record's own, which a hand-edited file may
        // have given to a folder stored under another key. Only folders are
        // compared: an app's id is its bundle's path, never a folder's UUID.
        const QString entryID = UuidText::format(folder->id);
        if (m_folderIDs.contains(entryID))
            return;
        QList<LaunchItem> items;
        for (const QString& key : folder->apps) {
            if (const LaunchItem* item = takeVisible(key))
                items.append(DisplayedEntries::displayed(*item, key, m_state.renames));
        }
        if (!items.isEmpty())
            appendFolder(LaunchEntry::folder(*folder, std::move(items)), entryID, folder->id);
    }

    // The installed item, once per app; nullptr when it is not to be shown
    // (again). Each app has one installed record, so the record stands for
    // its key in the set of those shown, without hashing the key again.
    const LaunchItem* takeVisible(const QString& key)
    {
        const LaunchItem* item = m_visibility.visible(key);
        if (!item)
            return nullptr;
        const qsizetype shownBefore = m_shownApps.size();
        m_shownApps.insert(item);
        return m_shownApps.size() > shownBefore ? item : nullptr;
    }

    void append(LaunchEntry entry, const QString& id, const std::optional<LaunchState::Ref>& ref)
    {
        m_entries.append(std::move(entry));
        m_ids.append(id);
        m_refs.append(ref);
    }

    const LaunchState& m_state;
    const DisplayedEntries::Visibility& m_visibility;
    QSet<const LaunchItem*> m_shownApps;
    QSet<QString> m_folderIDs;
    QList<LaunchEntry> m_entries;
    QStringList m_ids;
    QList<std::optional<LaunchState::Ref>> m_refs;
    QList<LaunchState::Ref> m_unshown;
    QSet<QUuid> m_shownFolders;  // the folders the entries' refs name
};

} // namespace

bool DisplayedEntries::Visibility::hides(const QString& key) const
{
    // An empty set that was ever reserved still hashes the key to answer.
    return (!hidden.isEmpty() && hidden.contains(key)) || (!carried.isEmpty() && carried.contains(key));
}

const LaunchItem* DisplayedEntries::Visibility::visible(const QString& key) const
{
    if (hides(key))
        return nullptr;
    const auto it = installed.constFind(key);
    return it == installed.cend() ? nullptr : &*it;
}

LaunchItem DisplayedEntries::displayed(const LaunchItem& item, const QHash<QString, QString>& renames)
{
    return displayed(item, item.key(), renames);
}

LaunchItem DisplayedEntries::displayed(const LaunchItem& item, const QString& key,
                                       const QHash<QString, QString>& renames)
{
    const auto rename = renames.constFind(key);
    if (rename == renames.cend())
        return item;
    LaunchItem renamed = item;
    renamed.name = *rename;
    return renamed;
}

QList<LaunchEntry> DisplayedEntries::build(const QList<LaunchState::Ref>& order, const LaunchState& state,
                                           const Visibility& visibility, const std::optional<LaunchEntry>& leading)
{
    return buildWithIDs(order, state, visibility, leading).entries;
}

DisplayedEntries::Built DisplayedEntries::buildWithIDs(const QList<LaunchState::Ref>& order, const LaunchState& state,
                                                       const Visibility& visibility,
                                                       const std::optional<LaunchEntry>& leading)
{
    EntryBuilder builder(state, visibility, order.size() + 1);
    if (leading)
        builder.appendFolder(*leading, leading->id(), leading->asFolder()->folder.id);
    for (const LaunchState::Ref& ref : order)
        builder.add(ref);
    return builder.result();
}

QList<LaunchItem> DisplayedEntries::allApps(const QList<LaunchEntry>& entries, const QUuid& mostUsedID)
{
    const QList<const LaunchItem*> held = appsIn(entries, mostUsedID);
    QList<LaunchItem> apps;
    apps.reserve(held.size());
    for (const LaunchItem* item : held)
        apps.append(*item);
    return apps;
}

QList<const LaunchItem*> DisplayedEntries::appsIn(const QList<LaunchEntry>& entries, const QUuid& mostUsedID)
{
    QList<const LaunchItem*> apps;
    apps.reserve(entries.size());
    for (const LaunchEntry& entry : entries) {
        if (const LaunchItem* item = entry.asApp()) {
            apps.append(item);
        } else if (const LaunchEntry::Folder* folder = entry.asFolder(); folder && folder->folder.id != mostUsedID) {
            for (const LaunchItem& inFolder : folder->items)
                apps.append(&inFolder);
        }
    }
    return apps;
}

std::optional<LaunchEntry::Folder> DisplayedEntries::folder(const QList<LaunchEntry>& entries, const QUuid& id)
{
    for (const LaunchEntry& entry : entries) {
        if (const LaunchEntry::Folder* folder = entry.asFolder(); folder && folder->folder.id == id)
            return *folder;
    }
    return std::nullopt;
}
