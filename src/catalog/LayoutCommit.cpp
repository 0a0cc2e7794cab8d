#include "LayoutCommit.h"

#include "LayoutReconciliation.h"

#include <QSet>

LaunchState LayoutCommit::apply(LaunchState state, QList<LaunchState::Ref> proposed, const IsPresent& isPresent)
{
    for (const LaunchFolder& folder : LayoutReconciliation::foldersInFixedOrder(state)) {
        QStringList present;
        for (const QString& key : folder.apps) {
            if (isPresent(key))
                present.append(key);
        }
        if (present.size() >= 2)
            continue;
        state.folders.remove(folder.id);
        if (present.size() == 1)
            dissolve(proposed, folder.id, present.first());
    }
    state.order = cleaned(proposed, state);
    return state;
}

void LayoutCommit::dissolve(QList<LaunchState::Ref>& order, const QUuid& folder, const QString& app)
{
    const qsizetype at = order.indexOf(LaunchState::Ref::folder(folder));
    if (at >= 0)
        order[at] = LaunchState::Ref::app(app);
    else
        order.append(LaunchState::Ref::app(app));
}

QList<LaunchState::Ref> LayoutCommit::cleaned(const QList<LaunchState::Ref>& order, const LaunchState& state)
{
    QList<LaunchState::Ref> result;
    QSet<LaunchState::Ref> taken;
    for (const LaunchState::Ref& ref : order) {
        const bool folderGone = ref.isFolder() && !state.folders.contains(ref.folderID());
        if (folderGone || taken.contains(ref))
            continue;
        taken.insert(ref);
        result.append(ref);
    }
    return result;
}
