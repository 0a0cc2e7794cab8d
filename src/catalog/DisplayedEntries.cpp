#include "DisplayedEntries.h"

#include "UuidText.h"

namespace {

class EntryBuilder {
public:
    EntryBuilder(const LaunchState& state, const DisplayedEntries::Visibility& visibility)
        : m_state(state)
        , m_visibility(visibility)
    {
    }

    void add(const LaunchState::Ref& ref)
    {
        if (ref.isFolder())
            addFolder(ref.folderID());
        else if (const auto item = takeVisible(ref.appKey()))
            append(LaunchEntry::app(*item));
    }

    void append(const LaunchEntry& entry)
    {
        m_ids.insert(entry.id());
        m_entries.append(entry);
    }

    QList<LaunchEntry> result() { return std::move(m_entries); }

private:
    void addFolder(const QUuid& id)
    {
        const auto folder = m_state.folders.constFind(id);
        // The entry's id is the record's own, which a hand-edited file may
        // have given to a folder stored under another key.
        if (folder == m_state.folders.cend() || m_ids.contains(UuidText::format(folder->id)))
            return;
        QList<LaunchItem> items;
        for (const QString& key : folder->apps) {
            if (const auto item = takeVisible(key))
                items.append(*item);
        }
        if (!items.isEmpty())
            append(LaunchEntry::folder(*folder, items));
    }

    // The displayed item, once per app.
    std::optional<LaunchItem> takeVisible(const QString& key)
    {
        const LaunchItem* item = m_visibility.visible(key);
        if (!item || m_shownApps.contains(key))
            return std::nullopt;
        m_shownApps.insert(key);
        return DisplayedEntries::displayed(*item, m_state.renames);
    }

    const LaunchState& m_state;
    const DisplayedEntries::Visibility& m_visibility;
    QSet<QString> m_shownApps;
    QSet<QString> m_ids;
    QList<LaunchEntry> m_entries;
};

} // namespace

const LaunchItem* DisplayedEntries::Visibility::visible(const QString& key) const
{
    if (hidden.contains(key) || carried.contains(key))
        return nullptr;
    const auto it = installed.constFind(key);
    return it == installed.cend() ? nullptr : &*it;
}

LaunchItem DisplayedEntries::displayed(const LaunchItem& item, const QHash<QString, QString>& renames)
{
    const auto rename = renames.constFind(item.key());
    if (rename == renames.cend())
        return item;
    LaunchItem renamed = item;
    renamed.name = *rename;
    return renamed;
}

QList<LaunchEntry> DisplayedEntries::build(const QList<LaunchState::Ref>& order, const LaunchState& state,
                                           const Visibility& visibility, const std::optional<LaunchEntry>& leading)
{
    EntryBuilder builder(state, visibility);
    if (leading)
        builder.append(*leading);
    for (const LaunchState::Ref& ref : order)
        builder.add(ref);
    return builder.result();
}

QList<LaunchItem> DisplayedEntries::allApps(const QList<LaunchEntry>& entries, const QUuid& mostUsedID)
{
    QList<LaunchItem> apps;
    for (const LaunchEntry& entry : entries) {
        if (const LaunchItem* item = entry.asApp())
            apps.append(*item);
        else if (const LaunchEntry::Folder* folder = entry.asFolder(); folder && folder->folder.id != mostUsedID)
            apps.append(folder->items);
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
