#include "EntryListModel.h"

#include "AppIconProvider.h"
#include "LaunchStore.h"
#include "SearchIconProvider.h"

#include <algorithm>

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

} // namespace

EntryListModel::EntryListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void EntryListModel::setEntries(const QList<LaunchEntry>& entries)
{
    if (entries == m_entries)
        return;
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
