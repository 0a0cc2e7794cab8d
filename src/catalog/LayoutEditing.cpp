/*
 * Computes new top-level orders for edits such as placing, grouping, ungrouping and sorting, and
 * finds which folder holds an app. Each function takes its order by value or const reference and
 * returns a new one, so the caller's order stays untouched. The insertion points are worked out
 * against the list as it stands once the moved refs are gone. Folder lookups go through the fixed
 * folder order, which keeps their answers the same for the same layout.
 */
#include "LayoutEditing.h"

#include "LayoutReconciliation.h"

#include <QSet>

#include <algorithm>

qsizetype LayoutEditing::clamped(qsizetype index, qsizetype count)
{
    return std::clamp<qsizetype>(index, 0, count);
}

LayoutEditing::Order LayoutEditing::completed(Order refs, const Order& current)
{
    // A set keeps the merge from searching the whole of refs again for every ref of current.
    const QSet<Ref> taken(refs.cbegin(), refs.cend());
    for (const Ref& ref : current) {
        if (!taken.contains(ref))
            refs.append(ref);
    }
    return refs;
}

LayoutEditing::Order LayoutEditing::placedAfter(Order order, const std::optional<Ref>& anchor, const Order& refs)
{
    const QSet<Ref> moving(refs.cbegin(), refs.cend());
    order.removeIf([&moving](const Ref& ref) { return moving.contains(ref); });
    // Looked up after the removal, so the index fits the shortened list: moving A after C in [A,
    // B, C, D] leaves [B, C, D], finds C at 1 and inserts at 2, giving [B, C, A, D]. An anchor
    // that is itself among refs is no longer found, and refs go to the end.
    const qsizetype at = anchor ? order.indexOf(*anchor) : -1;
    const qsizetype position = at < 0 ? order.size() : at + 1;
    for (qsizetype i = 0; i < refs.size(); ++i)
        order.insert(position + i, refs[i]);
    return order;
}

LayoutEditing::Order LayoutEditing::withNewFolder(const Order& before, Order after, const QStringList& members,
                                                  const std::optional<Ref>& anchor, const QUuid& folder)
{
    const auto isMember = [&members](const Ref& ref) { return ref.isApp() && members.contains(ref.appKey()); };
    const qsizetype anchorAt = anchor ? before.indexOf(*anchor) : -1;
    after.removeIf(isMember);
    qsizetype position = after.size();
    // Counts the slots before the anchor that are not members. With before [A, B, C, D], members A
    // and C and anchor C, only B counts, so the folder goes to index 1 of [B, D].
    if (anchorAt >= 0)
        position = std::count_if(before.cbegin(), before.cbegin() + anchorAt, [&](const Ref& ref) { return !isMember(ref); });
    // The count comes from before, and after may be shorter, hence the clamp.
    after.insert(clamped(position, after.size()), Ref::folder(folder));
    return after;
}

LayoutEditing::Order LayoutEditing::ungrouped(Order order, const QUuid& folder, const QStringList& apps)
{
    const Ref folderRef = Ref::folder(folder);
    // Taken before the removal. No ref to this folder stands earlier, so the index still marks the
    // same place afterwards.
    const qsizetype at = order.indexOf(folderRef);
    order.removeIf([&folder](const Ref& ref) { return ref.isFolder() && ref.folderID() == folder; });
    const qsizetype position = at < 0 ? order.size() : clamped(at, order.size());
    for (qsizetype i = 0; i < apps.size(); ++i)
        order.insert(position + i, Ref::app(apps[i]));
    return order;
}

LayoutEditing::Order LayoutEditing::adopted(const QStringList& ids, const QHash<QString, QUuid>& owners,
                                            const std::function<bool(const QString&)>& isInstalled,
                                            const Order& current)
{
    Order refs;
    QSet<QUuid> foldersTaken;
    for (const QString& id : ids) {
        // Ownership is checked before installation, so an id inside a folder yields the folder's
        // slot and not a loose one.
        if (const auto owner = owners.constFind(id); owner != owners.cend()) {
            if (!foldersTaken.contains(*owner)) {
                foldersTaken.insert(*owner);
                refs.append(Ref::folder(*owner));
            }
        } else if (isInstalled(id)) {
            refs.append(Ref::app(id));
        }
    }
    return completed(refs, current);
}

QHash<QString, QUuid> LayoutEditing::folderOwners(const LaunchState& state)
{
    QHash<QString, QUuid> owners;
    for (const LaunchFolder& folder : LayoutReconciliation::foldersInFixedOrder(state)) {
        for (const QString& key : folder.apps) {
            // The first folder in the fixed order keeps the key, which matches what folderHolding
            // returns.
            if (!owners.contains(key))
                owners.insert(key, folder.id);
        }
    }
    return owners;
}

std::optional<QUuid> LayoutEditing::folderHolding(const LaunchState& state, const QString& key)
{
    for (const LaunchFolder& folder : LayoutReconciliation::foldersInFixedOrder(state)) {
        if (folder.apps.contains(key))
            return folder.id;
    }
    return std::nullopt;
}

LayoutEditing::Order LayoutEditing::appRefs(const QStringList& keys)
{
    Order refs;
    refs.reserve(keys.size());
    for (const QString& key : keys)
        refs.append(Ref::app(key));
    return refs;
}
