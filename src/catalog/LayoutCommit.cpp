/*
 * Stores a proposed order in a layout after taking out the folders that have fewer than two
 * present apps. Those folders are collected first, then removed one by one, with a sole present
 * app taking the folder's slot. The order is filtered last, against the folders that remain.
 */
#include "LayoutCommit.h"

#include "LayoutReconciliation.h"

#include <QSet>

LaunchState LayoutCommit::apply(LaunchState state, QList<LaunchState::Ref> proposed, const IsPresent& isPresent)
{
    // Gathered in a list of their own because removing from the hash while iterating over it would
    // invalidate the loop.
    QList<LaunchFolder> breaking;
    for (const LaunchFolder& folder : std::as_const(state.folders)) {
        if (presentApps(folder, isPresent, 2).size() < 2)
            breaking.append(folder);
    }
    // Sorting only the folders that go visits them in the same fixed order as
    // sorting all of them would, without collating every name on each edit.
    for (const LaunchFolder& folder : LayoutReconciliation::inFixedOrder(breaking)) {
        state.folders.remove(folder.id);
        const QStringList present = presentApps(folder, isPresent, 2);
        // With no present app the folder's ref stays in proposed until cleaned drops it.
        if (present.size() == 1)
            dissolve(proposed, folder.id, present.first());
    }
    state.order = cleaned(proposed, state);
    return state;
}

QStringList LayoutCommit::presentApps(const LaunchFolder& folder, const IsPresent& isPresent, qsizetype enough)
{
    QStringList present;
    for (const QString& key : folder.apps) {
        if (isPresent(key))
            present.append(key);
        if (present.size() == enough)
            break;
    }
    return present;
}

void LayoutCommit::dissolve(QList<LaunchState::Ref>& order, const QUuid& folder, const QString& app)
{
    // Only the first ref is replaced; cleaned drops later ones, as the folder has already left the
    // state.
    const qsizetype at = order.indexOf(LaunchState::Ref::folder(folder));
    if (at >= 0)
        order[at] = LaunchState::Ref::app(app);
    else
        order.append(LaunchState::Ref::app(app));
}

QList<LaunchState::Ref> LayoutCommit::cleaned(const QList<LaunchState::Ref>& order, const LaunchState& state)
{
    QList<LaunchState::Ref> result;
    result.reserve(order.size());
    QSet<LaunchState::Ref> taken;
    taken.reserve(order.size());
    for (const LaunchState::Ref& ref : order) {
        if (ref.isFolder() && !state.folders.contains(ref.folderID()))
            continue;
        // A set that did not grow means a repeat, so [A, B, A] becomes [A, B].
        const qsizetype takenBefore = taken.size();
        taken.insert(ref);
        if (taken.size() > takenBefore)
            result.append(ref);
    }
    return result;
}
