#include "EntryListModel.h"

#include "AppIconProvider.h"
#include "LaunchStore.h"
#include "SearchIconProvider.h"

#include <algorithm>
#include <optional>

namespace {

QString shortcutKind(SearchShortcut::Kind kind)
{
    switch (kind) {
    case SearchShortcut::Kind::settings:
        return QStringLiteral("settings");
    case SearchShortcut::Kind::file:
        return QStringLiteral("file");
    case SearchShortcut::Kind::web:
        break;
    }
    return QStringLiteral("web");
}

bool sameIds(const QList<LaunchEntry>& a, const QList<LaunchEntry>& b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const LaunchEntry& x, const LaunchEntry& y) { return x.id() == y.id(); });
}

bool sameIdsIn(const QList<LaunchEntry>& a, qsizetype aFrom, const QList<LaunchEntry>& b, qsizetype bFrom,
               qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        if (a[aFrom + i].id() != b[bFrom + i].id())
            return false;
    }
    return true;
}

// The one entry that moved from one row to another, when the lists differ
// only by that (as after a drag); none otherwise.
std::optional<std::pair<qsizetype, qsizetype>> singleMove(const QList<LaunchEntry>& before,
                                                          const QList<LaunchEntry>& after)
{
    if (before.size() != after.size())
        return std::nullopt;
    qsizetype first = 0;
    while (first < before.size() && before[first].id() == after[first].id())
        ++first;
    qsizetype last = before.size() - 1;
    while (last > first && before[last].id() == after[last].id())
        --last;
    if (first >= last)
        return std::nullopt;
    const qsizetype span = last - first;
    if (before[first].id() == after[last].id() && sameIdsIn(before, first + 1, after, first, span))
        return std::pair{first, last};
    if (before[last].id() == after[first].id() && sameIdsIn(before, first, after, first + 1, span))
        return std::pair{last, first};
    return std::nullopt;
}

} // namespace

EntryListModel::EntryListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void EntryListModel::setEntries(const QList<LaunchEntry>& entries)
{
    if (entries == m_entries)
        return;
    if (const auto move = singleMove(m_entries, entries)) {
        // Rows keep their delegates, so a moved cell can slide to its new place.
        const auto [from, to] = *move;
        beginMoveRows({}, int(from), int(from), {}, int(to > from ? to + 1 : to));
        m_entries.move(from, to);
        endMoveRows();
    }
    if (!sameIds(entries, m_entries)) {
        const bool countChanges = entries.size() != m_entries.size();
        beginResetModel();
        m_entries = entries;
        endResetModel();
        if (countChanges)
            emit countChanged();
        return;
    }
    for (qsizetype row = 0; row < entries.size(); ++row) {
        if (entries[row] == m_entries[row])
            continue;
        m_entries[row] = entries[row];
        emit dataChanged(index(int(row)), index(int(row)));
    }
}

int EntryListModel::indexOf(const QString& id) const
{
    const auto found = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                    [&id](const LaunchEntry& entry) { return entry.id() == id; });
    return found == m_entries.cend() ? -1 : int(found - m_entries.cbegin());
}

QVariantMap EntryListModel::get(int row) const
{
    QVariantMap map;
    if (row < 0 || row >= count())
        return map;
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        map.insert(QString::fromLatin1(it.value()), data(index(row), it.key()));
    return map;
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariantMap EntryListModel::appMap(const LaunchItem& item)
{
    return {
        {QStringLiteral("key"), item.key()},
        {QStringLiteral("name"), item.name},
        {QStringLiteral("bundleID"), item.bundleID.value_or(QString())},
        {QStringLiteral("icon"), AppIconProvider::source(item.key())},
    };
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const LaunchEntry& entry = m_entries[index.row()];
    const LaunchItem* app = entry.asApp();
    const LaunchEntry::Folder* folder = entry.asFolder();
    const SearchShortcut* shortcut = entry.asShortcut();
    switch (role) {
    case IdRole:
        return entry.id();
    case KindRole:
        return app ? QStringLiteral("app") : folder ? QStringLiteral("folder") : QStringLiteral("shortcut");
    case Qt::DisplayRole:
    case NameRole:
        return app ? app->name : folder ? folder->folder.name : shortcut->title;
    case KeyRole:
        return app ? app->key() : QString();
    case BundleIdRole:
        return app ? app->bundleID.value_or(QString()) : QString();
    case IconRole:
        if (app)
            return AppIconProvider::source(app->key());
        return shortcut ? SearchIconProvider::source(*shortcut) : QUrl();
    case FolderAppsRole: {
        QVariantList apps;
        if (folder) {
            for (const LaunchItem& item : folder->items)
                apps.append(appMap(item));
        }
        return apps;
    }
    case IsMostUsedRole:
        return folder && folder->folder.id == LaunchStore::mostUsedID;
    case ShortcutKindRole:
        return shortcut ? shortcutKind(shortcut->kind) : QString();
    case UrlRole:
        return shortcut ? shortcut->url : app ? app->url : QUrl();
    default:
        return {};
    }
}

QHash<int, QByteArray> EntryListModel::roleNames() const
{
    return {
        {IdRole, "entryId"},
        {KindRole, "kind"},
        {NameRole, "name"},
        {KeyRole, "key"},
        {BundleIdRole, "bundleID"},
        {IconRole, "icon"},
        {FolderAppsRole, "folderApps"},
        {IsMostUsedRole, "isMostUsed"},
        {ShortcutKindRole, "shortcutKind"},
        {UrlRole, "url"},
    };
}
