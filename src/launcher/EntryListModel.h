#pragma once

#include "LaunchEntry.h"
#include "RowEdits.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// A list of displayed entries (apps, folders, search shortcuts) for QML
// views. A new list reaches the views as the rows removed, moved and
// inserted, so the delegates of rows that stay survive with their
// animations; when most rows change, the rows are rewritten in place, so
// views keep every delegate and only refill it.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Entry lists are made in C++.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        KindRole,        // "app", "folder" or "shortcut"
        NameRole,        // display name, folder title or shortcut title
        KeyRole,         // the app key; empty for others
        BundleIdRole,    // the app's bundle id; empty when none
        IconRole,        // the app's or the shortcut's icon image URL; empty for folders
        FolderAppsRole,  // a folder's shown apps: list of {key, name, bundleID, icon}
        IsMostUsedRole,
        ShortcutKindRole,  // "settings", "file" or "web"
        UrlRole,           // a shortcut's URL
    };
    Q_ENUM(Role)

    explicit EntryListModel(QObject* parent = nullptr);

    const QList<LaunchEntry>& entries() const { return m_entries; }
    // True when the list changed.
    bool setEntries(const QList<LaunchEntry>& entries);

    int count() const { return int(m_entries.size()); }
    // The row of an entry id; -1 when absent.
    Q_INVOKABLE int indexOf(const QString& id) const;
    // The row as a map of the role names above; empty when out of range.
    Q_INVOKABLE QVariantMap get(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QVariantMap appMap(const LaunchItem& item);

signals:
    void countChanged();

private:
    // The rows' edits to the new list; none when most rows change.
    std::optional<QList<RowEdits::Edit>> editsTo(const QList<LaunchEntry>& entries) const;
    void apply(const QList<RowEdits::Edit>& edits, const QList<LaunchEntry>& entries);
    // Rows past the new count go, rows beyond the old count come; the rows
    // between, whose number it returns, are left to updateChangedRows().
    qsizetype rewrite(const QList<LaunchEntry>& entries);
    // Announces the changed rows among the first `rows`.
    void updateChangedRows(const QList<LaunchEntry>& entries, qsizetype rows);
    static QVariant value(const LaunchEntry& entry, int role);
    static bool sameValue(const LaunchEntry& before, const LaunchEntry& after, int role);

    QList<LaunchEntry> m_entries;
};
