/*
 * Holds the displayed entries and turns each new list into model signals that disturb the views as
 * little as possible. setEntries() first asks editsTo() for a short series of row edits; if there
 * is one, apply() plays it, otherwise rewrite() only adjusts the length at the end. Either way the
 * old entries may still sit in the surviving rows, and updateChangedRows() then overwrites and
 * announces those that differ. Reading goes through value(), which data(), get() and the
 * comparison of changed rows share.
 */
#include "EntryListModel.h"

#include "AppIconProvider.h"
#include "LaunchStore.h"
#include "RowEdits.h"
#include "SearchIconProvider.h"

#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <iterator>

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
    // Web leaves the switch by break, so it shares this return with any value outside the
    // enumerators.
    return QStringLiteral("web");
}

} // namespace

EntryListModel::EntryListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

bool EntryListModel::setEntries(const QList<LaunchEntry>& entries)
{
    if (entries == m_entries)
        return false;
    // Taken before the edits alter the list, so countChanged() can be held back when the length
    // ends up the same.
    const qsizetype countBefore = m_entries.size();
    // Rows that stay keep their delegates (a moved cell slides to its new
    // place); when most rows change, the rows are rewritten where they stand.
    if (const auto edits = editsTo(entries)) {
        apply(*edits, entries);
        // After the edits the ids agree row by row, but a moved or kept row can still carry old
        // contents, so all rows are compared.
        updateChangedRows(entries, entries.size());
    } else {
        // Only the rows that rewrite() kept need comparing, as those it appended are already the
        // new entries.
        updateChangedRows(entries, rewrite(entries));
    }
    if (m_entries.size() != countBefore)
        emit countChanged();
    return true;
}

std::optional<QList<RowEdits::Edit>> EntryListModel::editsTo(const QList<LaunchEntry>& entries) const
{
    // Half of the longer list: going from 20 entries to 4 gives a budget of 10, and the difference
    // of 16 rules the edits out at once.
    const qsizetype budget = std::max(m_entries.size(), entries.size()) / 2;
    // At least the difference in length is inserted or removed: past the
    // budget, the edits need not be sought over every id of a long list.
    if (std::abs(entries.size() - m_entries.size()) > budget)
        return std::nullopt;
    return RowEdits::between(LaunchEntry::ids(m_entries), LaunchEntry::ids(entries), budget);
}

void EntryListModel::apply(const QList<RowEdits::Edit>& edits, const QList<LaunchEntry>& entries)
{
    // The edits must be played in order, since each one's rows refer to the list as the previous
    // edits left it.
    for (const RowEdits::Edit& edit : edits) {
        switch (edit.kind) {
        case RowEdits::Edit::Kind::remove:
            beginRemoveRows({}, edit.first, edit.last);
            m_entries.remove(edit.first, edit.last - edit.first + 1);
            endRemoveRows();
            break;
        case RowEdits::Edit::Kind::move:
            // Qt wants the destination as the row to insert before, counted while the moved row is
            // still in place, whereas QList::move() takes the final index. Moving 2 to 5 therefore
            // passes 6 here, and moving 5 to 2 passes 2.
            beginMoveRows({}, edit.first, edit.first, {}, edit.to > edit.first ? edit.to + 1 : edit.to);
            m_entries.move(edit.first, edit.to);
            endMoveRows();
            break;
        case RowEdits::Edit::Kind::insert:
            beginInsertRows({}, edit.first, edit.last);
            // Reads the new list at the same row, so an inserted row must already be at its final
            // place; rising order keeps that true within a run.
            for (int row = edit.first; row <= edit.last; ++row)
                m_entries.insert(row, entries[row]);
            endInsertRows();
            break;
        }
    }
}

qsizetype EntryListModel::rewrite(const QList<LaunchEntry>& entries)
{
    const qsizetype count = entries.size();
    if (count < m_entries.size()) {
        beginRemoveRows({}, int(count), int(m_entries.size() - 1));
        m_entries.resize(count);
        endRemoveRows();
    }
    // The smaller of the two lengths: both 5 to 3 and 3 to 5 keep 3 rows, which still hold the old
    // entries at this point.
    const qsizetype kept = m_entries.size();
    if (count > kept) {
        beginInsertRows({}, int(kept), int(count - 1));
        m_entries.reserve(count);
        std::copy(entries.cbegin() + kept, entries.cend(), std::back_inserter(m_entries));
        endInsertRows();
    }
    return kept;
}

// Rows of the same id whose entry changed (a name, a folder's apps), and
// rows rewritten in place, announce it in runs, with the roles that changed
// in them: a cell that shows another app rebinds its name and icon, not its
// kind or its folder's apps.
void EntryListModel::updateChangedRows(const QList<LaunchEntry>& entries, qsizetype rows)
{
    const QList<int> roles = roleNames().keys();
    qsizetype row = 0;
    while (row < rows) {
        if (entries[row] == m_entries[row]) {
            ++row;
            continue;
        }
        // A run ends at the first equal row, so changes in rows 2, 3 and 5 give two signals, one
        // for 2 to 3 and one for 5.
        const qsizetype first = row;
        QSet<int> changed;
        for (; row < rows && !(entries[row] == m_entries[row]); ++row) {
            for (int role : roles) {
                if (!changed.contains(role) && !sameValue(m_entries[row], entries[row], role))
                    changed.insert(role);
            }
            // Stored only after its roles were compared, and before the signal, because views read
            // the new values back while handling it.
            m_entries[row] = entries[row];
        }
        // The display role shows the name but is absent from roleNames(), so the loop above cannot
        // find it.
        if (changed.contains(NameRole))
            changed.insert(Qt::DisplayRole);
        // If the entries differ in nothing the roles expose, the role list is empty, which Qt
        // takes to mean that every role may have changed.
        emit dataChanged(index(int(first)), index(int(row - 1)), QList<int>(changed.cbegin(), changed.cend()));
    }
}

bool EntryListModel::sameValue(const LaunchEntry& before, const LaunchEntry& after, int role)
{
    if (role != FolderAppsRole)
        return value(before, role) == value(after, role);
    // Compared as they are, not as the lists of maps that QML reads.
    const LaunchEntry::Folder* folderBefore = before.asFolder();
    const LaunchEntry::Folder* folderAfter = after.asFolder();
    // Two entries that are not folders both give an empty list and count as equal; a folder
    // against anything else counts as changed.
    if (!folderBefore || !folderAfter)
        return !folderBefore && !folderAfter;
    return folderBefore->items == folderAfter->items;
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
    // The list is flat, so a valid parent, being a row itself, has no children.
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
    return value(m_entries[index.row()], role);
}

// Relies on an entry being exactly one of app, folder or shortcut: the name is read from the
// shortcut without a check once the other two are ruled out.
QVariant EntryListModel::value(const LaunchEntry& entry, int role)
{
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
        // An app answers with its own URL here, not only a shortcut.
        return shortcut ? shortcut->url : app ? app->url : QUrl();
    default:
        return {};
    }
}

// Also drives get() and the comparison in updateChangedRows(), so a role handled in value() but
// not listed here is neither in the map nor noticed when it changes.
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
