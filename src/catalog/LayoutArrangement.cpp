/*
 * Builds a new top level and its folders from a list of apps, grouped either by DefaultLayout or
 * by app category. Both builders sort the apps into buckets first, then hand the buckets over in
 * their final order. appendApps and appendFolder write to the same order, so the sequence of those
 * calls is the layout. appliedTo then puts the result into an existing state.
 */
#include "LayoutArrangement.h"

#include "DefaultLayout.h"
#include "NameOrder.h"

#include <QMap>
#include <algorithm>

namespace {

QList<LaunchItem> byName(QList<LaunchItem> apps)
{
    NameOrder::sort(apps, [](const LaunchItem& item) { return item.name; });
    return apps;
}

// Code point order of the composed text, independent of the locale.
QList<uint> plainOrderKey(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C).toUcs4();
}

} // namespace

LayoutArrangement LayoutArrangement::byDefault(const QList<LaunchItem>& apps, const DefaultFolderNames& names,
                                               const QString& systemRoot)
{
    using Group = DefaultLayout::Group;
    // The hash's own order never shows, because each group is fetched by its key below; a group
    // without apps comes back as an empty list.
    QHash<Group, QList<LaunchItem>> groups;
    for (const LaunchItem& item : apps)
        groups[DefaultLayout::group(item, systemRoot)].append(item);

    LayoutArrangement arrangement;
    arrangement.appendApps(byName(groups.value(Group::main)));
    arrangement.appendFolder(names.utilities, byName(groups.value(Group::utilities)));
    arrangement.appendFolder(names.other, byName(groups.value(Group::other)));
    arrangement.appendFolder(names.games, byName(groups.value(Group::games)));
    arrangement.appendApps(byName(groups.value(Group::installed)));
    return arrangement;
}

LayoutArrangement LayoutArrangement::byCategory(const QList<LaunchItem>& apps)
{
    // Keyed by composed code points, so titles that differ only in how an accent is encoded share
    // one entry, and iteration runs in ascending key order.
    QMap<QList<uint>, std::pair<QString, QList<LaunchItem>>> categories;
    QList<LaunchItem> loose;
    for (const LaunchItem& item : apps) {
        if (!item.category || item.category->isEmpty()) {
            loose.append(item);
            continue;
        }
        auto& category = categories[plainOrderKey(*item.category)];
        category.first = *item.category;
        category.second.append(item);
    }

    LayoutArrangement arrangement;
    for (const auto& [title, members] : categories) {
        // With three apps in one category and one in another, the first becomes a folder and the
        // single app joins the loose ones, which are sorted together afterwards.
        if (members.size() >= 2)
            arrangement.appendFolder(title, byName(members));
        else
            loose += members;
    }
    arrangement.appendApps(byName(loose));
    return arrangement;
}

LaunchState LayoutArrangement::appliedTo(LaunchState state) const
{
    state.order = order;
    state.folders = folders;
    return state;
}

void LayoutArrangement::appendApps(const QList<LaunchItem>& apps)
{
    for (const LaunchItem& item : apps)
        order.append(LaunchState::Ref::app(item.key()));
}

void LayoutArrangement::appendFolder(const QString& name, const QList<LaunchItem>& apps)
{
    if (apps.isEmpty())
        return;
    LaunchFolder folder{QUuid::createUuid(), name, {}};
    for (const LaunchItem& item : apps)
        folder.apps.append(item.key());
    // The folder and its slot must carry the same id, since LayoutCommit drops a ref whose folder
    // is not in the state.
    folders.insert(folder.id, folder);
    order.append(LaunchState::Ref::folder(folder.id));
}
