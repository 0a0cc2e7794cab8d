#pragma once

#include "LaunchState.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>

// The new orders that the editing operations of the layout compute. Pure
// functions over values: the store reads its state, calls them and commits.
class LayoutEditing {
public:
    using Ref = LaunchState::Ref;
    using Order = QList<Ref>;

    // An insertion index into a list of count elements: a negative index is
    // the front, one past the end is the end.
    static qsizetype clamped(qsizetype index, qsizetype count);

    // The list with the first occurrence of value taken out and put back at
    // index (clamped to the shortened list); none when the list lacks it.
    template <typename T>
    static std::optional<QList<T>> moved(QList<T> list, const T& value, qsizetype index)
    {
        const qsizetype from = list.indexOf(value);
        if (from < 0)
            return std::nullopt;
        list.removeAt(from);
        list.insert(clamped(index, list.size()), value);
        return list;
    }

    // refs followed by the refs of current that they lack, in current's order.
    static Order completed(Order refs, const Order& current);

    // The order without refs, then refs put right after anchor, or at the end
    // when the order (without refs) has no anchor.
    static Order placedAfter(Order order, const std::optional<Ref>& anchor, const Order& refs);

    // The order after the members of a new folder left it (after), with the
    // folder where its anchor stood once the members were gone; before is the
    // order when the folder was asked for. An anchor that is no top-level slot
    // puts the folder at the end.
    static Order withNewFolder(const Order& before, Order after, const QStringList& members,
                               const std::optional<Ref>& anchor, const QUuid& folder);

    // The order with the folder's apps, in folder order, where the folder
    // first stood (at the end when it stood nowhere), and the folder gone.
    static Order ungrouped(Order order, const QUuid& folder, const QStringList& apps);

    // A sorted list of ids turned into slots: each folder takes the slot of its
    // first member in the list, installed apps their own, anything else none;
    // then the rest of current.
    static Order adopted(const QStringList& ids, const QHash<QString, QUuid>& owners,
                         const std::function<bool(const QString&)>& isInstalled, const Order& current);

    // App key to the folder holding it; for a key in several folders the
    // first of folderHolding's order wins.
    static QHash<QString, QUuid> folderOwners(const LaunchState& state);

    // The first folder (in the layout's fixed folder order) holding the key.
    static std::optional<QUuid> folderHolding(const LaunchState& state, const QString& key);

    static Order appRefs(const QStringList& keys);
};
