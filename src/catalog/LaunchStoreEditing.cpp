// The edits a user makes to the arrangement: drags, folder menus and the
// rename dialogs. Each computes its new order in LayoutEditing and commits once.
#include "LaunchStore.h"

#include "LayoutEditing.h"
#include "SearchText.h"
#include "UuidText.h"

// Takes one of two routes to the new order. When the shown entries were built from the current
// layout version, movedOrder reuses the refs stored beside them; otherwise the ids are moved first
// and each is looked up again.
void LaunchStore::move(const QString& id, int index)
{
    if (m_entriesLayoutVersion == m_layoutVersion) {
        if (const auto order = movedOrder(id, index))
            commit(*order);
        return;
    }
    const auto reordered = LayoutEditing::moved(m_entryIDs, id, index);
    if (!reordered)
        return;
    LayoutEditing::Order refs;
    refs.reserve(reordered->size());
    for (const QString& entryID : *reordered) {
        // An entry that has no slot in the stored order gives no ref and is left out.
        if (const auto slot = ref(entryID))
            refs.append(*slot);
    }
    // The current order goes in as well, since the shown entries alone may not cover every stored
    // ref.
    commit(LayoutEditing::completed(refs, currentOrder()));
}

// Works by position, so m_entryRefs must run parallel to m_entryIDs: the index found in one is
// used to take from the other. An id that is not shown gives no order, and move then commits
// nothing.
std::optional<QList<LaunchState::Ref>> LaunchStore::movedOrder(const QString& id, int index) const
{
    const qsizetype from = m_entryIDs.indexOf(id);
    if (from < 0)
        return std::nullopt;
    QList<std::optional<LaunchState::Ref>> places = m_entryRefs;
    const std::optional<LaunchState::Ref> moving = places.takeAt(from);
    // The index counts places with the moved entry already taken out: with A, B, C, moving A to 1
    // leaves B, C and then gives B, A, C.
    places.insert(LayoutEditing::clamped(index, places.size()), moving);
    LayoutEditing::Order order;
    order.reserve(places.size() + m_unshownRefs.size());
    // Entries without a ref held their place until here so that the index matched what is on
    // screen; only now are they dropped.
    for (const std::optional<LaunchState::Ref>& place : std::as_const(places)) {
        if (place)
            order.append(*place);
    }
    // Refs that are not on screen go to the end, or the commit would lose their places in the
    // order.
    order += m_unshownRefs;
    return order;
}

void LaunchStore::move(const QString& key, int index, const QUuid& folderID)
{
    // Without this check the operator[] below would insert an empty folder under an unknown id.
    if (!m_state.folders.contains(folderID))
        return;
    const auto apps = LayoutEditing::moved(m_state.folders.value(folderID).apps, key, index);
    if (!apps)
        return;
    LaunchState state = m_state;
    state.folders[folderID].apps = *apps;
    setState(state);
    commit(currentOrder());
}

void LaunchStore::removeFromFolder(const QString& key)
{
    const auto folderID = LayoutEditing::folderHolding(m_state, key);
    // The folder must be looked up before the key is detached, because afterwards nothing ties the
    // key to it. The app then lands right after that folder.
    if (!folderID)
        return;
    detachFromFolders(key);
    commit(LayoutEditing::placedAfter(currentOrder(), LaunchState::Ref::folder(*folderID),
                                      {LaunchState::Ref::app(key)}));
}

void LaunchStore::merge(const QString& draggedKey, const QString& targetID)
{
    if (draggedKey == targetID || !m_installed.contains(draggedKey))
        return;
    // A target that parses as the id of an existing folder takes the app in; any other target has
    // to be an installed app, which then forms a new folder with the dragged one.
    if (const auto folderID = UuidText::parse(targetID); folderID && m_state.folders.contains(*folderID)) {
        add({draggedKey}, *folderID);
        return;
    }
    if (!m_installed.contains(targetID))
        return;
    // The target comes first, so it is the first member as well as the anchor.
    createFolder({targetID, draggedKey}, targetID);
}

std::optional<QUuid> LaunchStore::createFolder(const QStringList& keys, const std::optional<QString>& anchorKey,
                                               const std::optional<QString>& name)
{
    QStringList members;
    for (const QString& key : keys) {
        if (m_installed.contains(key))
            members.append(key);
    }
    if (members.isEmpty())
        return std::nullopt;

    // The order and the anchor are taken while the members still sit where the user saw them.
    // Detaching may change the order, so withNewFolder gets both the earlier and the later one.
    const LayoutEditing::Order before = currentOrder();
    const std::optional<LaunchState::Ref> anchor = ref(anchorKey.value_or(members.first()));
    for (const QString& key : members)
        detachFromFolders(key);

    const LaunchFolder folder{QUuid::createUuid(), name.value_or(suggestedName(members)), members};
    LaunchState state = m_state;
    state.folders.insert(folder.id, folder);
    setState(state);
    commit(LayoutEditing::withNewFolder(before, currentOrder(), members, anchor, folder.id));
    return folder.id;
}

void LaunchStore::ungroup(const QUuid& folderID)
{
    if (!m_state.folders.contains(folderID))
        return;
    // Has to be worked out before the folder leaves the state, as it reads the folder's apps from
    // there.
    const LayoutEditing::Order order =
        LayoutEditing::ungrouped(currentOrder(), folderID, m_state.folders.value(folderID).apps);
    LaunchState state = m_state;
    state.folders.remove(folderID);
    setState(state);
    commit(order);
}

void LaunchStore::renameFolder(const QUuid& folderID, const QString& name)
{
    const QString trimmed = SearchText::trimmed(name);
    // A blank name keeps the old one, as a folder has no name of its own to fall back on.
    if (trimmed.isEmpty())
        return;
    if (m_state.folders.contains(folderID)) {
        LaunchState state = m_state;
        state.folders[folderID].name = trimmed;
        setState(state);
    }
    commit(currentOrder());
}

void LaunchStore::rename(const QString& key, const QString& name)
{
    const QString trimmed = SearchText::trimmed(name);
    const auto item = m_installed.constFind(key);
    const bool ownName = item != m_installed.cend() && item->name == trimmed;
    LaunchState state = m_state;
    // Typing an app's own name or clearing the field drops the rename, so the app shows its
    // installed name again. For an app called Notes, entering Notes stores nothing.
    if (trimmed.isEmpty() || ownName)
        state.renames.remove(key);
    else
        state.renames.insert(key, trimmed);
    setState(state);
    commit(currentOrder());
}

void LaunchStore::adoptOrder(const QStringList& ids, const std::optional<QString>& liftedKey)
{
    // Must come before folderOwners reads m_state below, so that the lifted app no longer counts
    // as a folder's member.
    if (liftedKey)
        detachFromFolders(*liftedKey);
    const auto isInstalled = [this](const QString& key) { return m_installed.contains(key); };
    commit(LayoutEditing::adopted(ids, LayoutEditing::folderOwners(m_state), isInstalled, currentOrder()));
}

// Pulls the other dragged apps out of their folders and keeps them as carried until land places
// them. The leader is left out, since it moves by itself.
void LaunchStore::lift(const QStringList& keys, const QString& leaderKey)
{
    QStringList passengers;
    for (const QString& key : keys) {
        if (key != leaderKey && m_installed.contains(key))
            passengers.append(key);
    }
    if (passengers.isEmpty())
        return;
    for (const QString& key : passengers)
        detachFromFolders(key);
    setCarried(passengers);
    commit(currentOrder());
}

void LaunchStore::land(const QString& leaderKey)
{
    if (m_carried.isEmpty())
        return;
    // Copied first, because the next line clears m_carried.
    const QStringList passengers = m_carried;
    setCarried({});
    // The passengers follow the leader: into its folder if it landed in one, otherwise to the
    // places right after it.
    if (const auto folderID = LayoutEditing::folderHolding(m_state, leaderKey)) {
        add(passengers, *folderID);
        return;
    }
    commit(LayoutEditing::placedAfter(currentOrder(), LaunchState::Ref::app(leaderKey),
                                      LayoutEditing::appRefs(passengers)));
}
