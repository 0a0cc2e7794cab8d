/*
 * Runs a drag as a session kept in the model. Each gesture change goes to the grid or to the open
 * folder, where the first one that hits an entry starts the session and later ones move it. Moves,
 * merge marks and page turns wait in scheduler tasks, which a new pointer position may cancel or
 * replace. A gesture must finish with end(), which carries out a marked merge, lands the carried
 * apps and lifts the block left by a refused start.
 */
#include "DragCoordinator.h"

#include "DragGeometry.h"
#include "GridMetrics.h"
#include "LaunchModel.h"
#include "LaunchSettings.h"
#include "LaunchStore.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

namespace {

bool isMostUsed(const LaunchEntry& entry)
{
    const LaunchEntry::Folder* folder = entry.asFolder();
    return folder && folder->folder.id == LaunchStore::mostUsedID;
}

QString mostUsedEntryID()
{
    return LaunchEntry::folder(LaunchFolder{LaunchStore::mostUsedID, {}, {}}, {}).id();
}

} // namespace

DragCoordinator::DragCoordinator(LaunchModel& model, LaunchStore& store, LaunchSettings& settings,
                                 Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_store(store)
    , m_settings(settings)
    , m_scheduler(scheduler)
{
    // A drag cut short by quitting still drops, so carried apps are back in
    // the layout before it is written.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &DragCoordinator::end);
}

DragCoordinator::~DragCoordinator()
{
    // The waiting callbacks capture this, so none may outlive the object.
    cancel(m_mergeTask);
    cancel(m_moveTask);
    cancel(m_edgeTask);
}

void DragCoordinator::drag(QPointF start, QPointF location, const QList<LaunchEntry>& entries,
                           const GridMetrics& metrics)
{
    // A running drag keeps to the mode its session names, whatever folder is open now. When the
    // session's folder no longer exists, the drag goes on in the grid.
    if (const std::optional<Session> session = m_model.drag()) {
        if (session->folderID) {
            if (const auto folder = m_store.folder(*session->folderID)) {
                folderDrag(start, location, *session->folderID, folder->items);
                return;
            }
        }
        gridDrag(start, location, entries, metrics);
        return;
    }
    const std::optional<QUuid> open = m_model.openFolder();
    if (!open) {
        gridDrag(start, location, entries, metrics);
        return;
    }
    const auto folder = m_store.folder(*open);
    if (!folder) {
        gridDrag(start, location, entries, metrics);
        return;
    }
    // A press outside the open panel, or inside the Most Used folder, drags nothing.
    if (*open != LaunchStore::mostUsedID && DragGeometry::contains(m_model.folderPanelFrame(), start))
        folderDrag(start, location, *open, folder->items);
}

void DragCoordinator::gestureChanged(QPointF start, QPointF location, QSizeF area)
{
    if (m_model.dialog() || m_model.settingsTab())
        return;
    drag(start, location, m_store.presented(m_settings.sortMode(), m_settings.sortAscending()),
         GridMetrics(area, m_settings));
}

void DragCoordinator::gridDrag(QPointF start, QPointF location, const QList<LaunchEntry>& entries,
                               const GridMetrics& metrics)
{
    // A refused gesture stays dead until end(), and the grid behind an open folder takes no drags.
    if (m_model.openFolder() || m_blocked)
        return;
    const DragGeometry geometry(metrics);
    if (m_model.drag())
        moveInGrid(location, geometry);
    else
        startGridDrag(start, location, entries, geometry);
}

void DragCoordinator::startGridDrag(QPointF start, QPointF location, const QList<LaunchEntry>& entries,
                                    const DragGeometry& geometry)
{
    const int slot = geometry.slotAt(geometry.gridPoint(start));
    // The slot counts within the page: with 35 cells a page, slot 3 on page index 2 is entry 73.
    const qsizetype index = slot + qsizetype(geometry.perPage()) * m_model.page();
    if (index < 0 || index >= entries.size())
        return;
    // Copies: entries may be the store's own list, which the edits below replace.
    const LaunchEntry entry = entries[index];
    const QStringList shownIDs = LaunchEntry::ids(entries);
    // The slot alone is not enough: the press must also lie inside that slot's cell box.
    if (isMostUsed(entry) || !DragGeometry::contains(geometry.cellBox(slot), start))
        return;
    // Decided before any change, so a refused drag leaves a sorted grid sorted.
    if (const auto reason = refusal(std::nullopt)) {
        refuse(*reason);
        return;
    }
    // The order on screen is handed to the store before the mode changes, so the custom order can
    // start from what the user sees.
    if (m_settings.sortMode() != SortMode::custom && !m_model.isSearching()) {
        m_store.adoptOrder(shownIDs, entry.id());
        m_settings.setSortMode(SortMode::custom);
        m_model.showToast(tr("Now using your custom order"));
    }
    begin(entry, std::nullopt, location);
    liftSelection(*m_model.drag());
}

void DragCoordinator::liftSelection(const Session& session)
{
    const QSet<QString>& selected = m_model.selectedKeys();
    // Only an app that belongs to a selection of two or more takes the others along; an unselected
    // app travels alone.
    if (!session.entry.asApp() || selected.size() < 2 || !selected.contains(session.key))
        return;
    QList<LaunchItem> passengers;
    QStringList passengerKeys;
    // The selection is a set without order, so the passengers follow the order of the store's app
    // list.
    for (const LaunchItem& item : m_store.allApps()) {
        if (item.key() != session.key && selected.contains(item.key())) {
            passengers.append(item);
            passengerKeys.append(item.key());
        }
    }
    Session carrying = session;
    carrying.passengers = passengers;
    // The session must list the passengers, because end() calls land() only when it finds some
    // there.
    m_model.setDrag(carrying);
    m_store.lift(passengerKeys, session.key);
}

void DragCoordinator::moveInGrid(QPointF location, const DragGeometry& geometry)
{
    setLocation(location);
    const std::optional<Session> session = m_model.drag();
    if (!session)
        return;
    // The edges come before any hover test, so nothing merges or reorders while the pointer waits
    // for a page turn.
    if (handleEdges(location, geometry.metrics().size().width()))
        return;

    // Read afresh at each change, since a move made meanwhile shifts the positions.
    const QStringList ids = LaunchEntry::ids(m_store.entries());
    const QPointF point = geometry.gridPoint(location);
    const int perPage = geometry.perPage();

    // A marked target holds while the pointer stays near its icon.
    if (const std::optional<QString> target = m_model.mergeTarget(); target && !ids.isEmpty()) {
        // The index splits into a page and a slot, and the target can hold only while its page is
        // the one shown.
        const qsizetype targetIndex = ids.indexOf(*target);
        if (targetIndex >= 0 && targetIndex / perPage == m_model.page()
            && DragGeometry::contains(geometry.keepSquare(int(targetIndex % perPage)), point)) {
            cancelMove();
            return;
        }
    }

    const int slot = geometry.slotAt(point);
    const qsizetype hovered = slot + qsizetype(perPage) * m_model.page();
    if (hovered < ids.size() && ids[hovered] != session->key
        && DragGeometry::contains(geometry.triggerSquare(slot), point)) {
        // Close to another entry's icon the reorder stops, so that entry does not slide away from
        // under the pointer while the merge delay runs.
        cancelMove();
        // Only an app merges, and never into the Most Used folder.
        if (session->entry.asApp() && ids[hovered] != mostUsedEntryID())
            scheduleMerge(ids[hovered]);
        return;
    }
    clearMerge();

    const qsizetype dragged = ids.indexOf(session->key);
    if (dragged < 0)
        return;
    const int target = DragGeometry::reorderTarget(int(hovered), geometry.isRightHalf(point, slot), int(dragged),
                                                   int(ids.size()));
    // Back at its own place, the entry must not follow a move still counting towards another
    // index.
    if (target == dragged) {
        cancelMove();
        return;
    }
    // The key and the target are captured by value, because the action runs after this call has
    // returned.
    scheduleMove(target, [this, key = session->key, target] { m_store.move(key, target); });
}

void DragCoordinator::folderDrag(QPointF start, QPointF location, const QUuid& folderID,
                                 const QList<LaunchItem>& items)
{
    if (m_blocked)
        return;
    if (m_model.drag())
        moveInFolder(location, folderID);
    else
        startFolderDrag(start, location, folderID, items);
}

void DragCoordinator::startFolderDrag(QPointF start, QPointF location, const QUuid& folderID,
                                      const QList<LaunchItem>& items)
{
    // Emitted before the frames are read, so that directly connected cells have already reported
    // by then.
    emit cellFramesNeeded();
    const QHash<QString, QRectF>& frames = m_model.cellFrames();
    for (const LaunchItem& item : items) {
        const auto frame = frames.constFind(item.key());
        if (frame == frames.cend() || !DragGeometry::contains(*frame, start))
            continue;
        // Asked only once a cell is hit, so a press between the cells shows no toast.
        if (const auto reason = refusal(folderID)) {
            refuse(*reason);
            return;
        }
        begin(LaunchEntry::app(item), folderID, location);
        return;
    }
}

void DragCoordinator::moveInFolder(QPointF location, const QUuid& folderID)
{
    setLocation(location);
    std::optional<Session> session = m_model.drag();
    if (!session)
        return;
    const auto folder = m_store.folder(folderID);
    if (!folder)
        return;

    // The panel is widened on all sides, so a pointer slightly past its border does not yet take
    // the app out.
    const QRectF panel = m_model.folderPanelFrame().adjusted(-folderPanelMargin, -folderPanelMargin,
                                                             folderPanelMargin, folderPanelMargin);
    if (DragGeometry::contains(panel, location)) {
        const QHash<QString, QRectF>& frames = m_model.cellFrames();
        for (const LaunchItem& item : folder->items) {
            const auto frame = frames.constFind(item.key());
            if (item.key() == session->key || frame == frames.cend() || !DragGeometry::contains(*frame, location))
                continue;
            // The hovered app's place among the folder's stored apps, which
            // may hold apps the panel does not show.
            const QStringList stored = m_store.state().folders.value(folderID).apps;
            const int index = int(stored.indexOf(item.key()));
            if (index < 0 || stored.indexOf(session->key) == index)
                return;
            scheduleMove(index, [this, key = session->key, index, folderID] { m_store.move(key, index, folderID); });
            return;
        }
        // Inside the panel but over no other app, a move already waiting is left to run.
        return;
    }

    // Dragged out: the app leaves the folder and the drag goes on in the grid.
    cancelMove();
    // The folder must be closed here, since gridDrag() ignores changes while one is open.
    m_store.removeFromFolder(session->key);
    m_model.setOpenFolder(std::nullopt);
    // Read again, as the edits above may have changed or ended the drag. Without a folder id, the
    // next change goes to the grid.
    if ((session = m_model.drag())) {
        session->folderID.reset();
        m_model.setDrag(session);
    }
}

std::optional<QString> DragCoordinator::refusal(const std::optional<QUuid>& folderID) const
{
    if (m_model.isSearching())
        return tr("Clear the search to rearrange apps.");
    // Inside a folder panel the scrolling navigation does not get in the way.
    if (m_settings.scroll() == ScrollStyle::vertical && !folderID)
        return tr("Switch Navigation to By Page to rearrange apps.");
    return std::nullopt;
}

void DragCoordinator::refuse(const QString& reason)
{
    // Later changes of the same gesture return early on this flag, so the toast appears once and
    // not at each pointer move.
    m_blocked = true;
    m_model.showToast(reason);
}

void DragCoordinator::begin(const LaunchEntry& entry, const std::optional<QUuid>& folderID, QPointF location)
{
    m_model.setDrag(Session{entry.id(), entry, folderID, location, {}});
}

void DragCoordinator::setLocation(QPointF location)
{
    // This is a copy, so the new location reaches the model only through setDrag().
    std::optional<Session> session = m_model.drag();
    if (!session)
        return;
    session->location = location;
    m_model.setDrag(session);
}

bool DragCoordinator::handleEdges(QPointF location, double width)
{
    // At a width of 1000, x = 40 gives -1, x = 950 gives 1 and x = 500 gives 0.
    const int direction = location.x() < edgeZone ? -1 : (location.x() > width - edgeZone ? 1 : 0);
    if (direction == 0) {
        stopEdgePaging();
        return false;
    }
    cancelMove();
    clearMerge();
    // Still reported as an edge after the paging has stopped at the last page, so the grid does
    // not start to reorder there.
    if (m_edgeLoop)
        return true;
    m_edgeLoop = true;
    m_edgeDirection = direction;
    // The first turn waits a full interval too, so merely brushing the edge does not change the
    // page.
    m_edgeTask = m_scheduler.schedule(edgePageInterval, this, [this] { turnPageAtEdge(); });
    return true;
}

void DragCoordinator::turnPageAtEdge()
{
    // This task has run, so its ticket is dropped before a new one is stored or the loop ends.
    m_edgeTask = 0;
    const int page = m_model.page() + m_edgeDirection;
    if (page < 0 || page >= m_model.pageCount())
        return;
    m_model.setPage(page);
    m_edgeTask = m_scheduler.schedule(edgePageInterval, this, [this] { turnPageAtEdge(); });
}

void DragCoordinator::stopEdgePaging()
{
    cancel(m_edgeTask);
    m_edgeLoop = false;
}

void DragCoordinator::scheduleMerge(const QString& id)
{
    // A hover already counting towards this target goes on.
    if (m_model.mergeTarget() == id || m_pendingMerge == id)
        return;
    m_pendingMerge = id;
    cancel(m_mergeTask);
    m_mergeTask = m_scheduler.schedule(mergeDelay, this, [this, id] {
        m_mergeTask = 0;
        m_pendingMerge.reset();
        // This only marks the target; the store merges when end() finds the mark on the drop.
        m_model.setMergeTarget(id);
    });
}

void DragCoordinator::clearMerge()
{
    cancel(m_mergeTask);
    m_pendingMerge.reset();
    if (m_model.mergeTarget())
        m_model.setMergeTarget(std::nullopt);
}

void DragCoordinator::scheduleMove(int index, std::function<void()> action)
{
    // A rest already counting towards this index goes on.
    if (m_pendingIndex == index)
        return;
    m_pendingIndex = index;
    cancel(m_moveTask);
    m_moveTask = m_scheduler.schedule(moveDelay, this, [this, action = std::move(action)] {
        m_moveTask = 0;
        action();
        // Reset after the action, so a request for the same index made during the store edit does
        // not schedule the move again.
        m_pendingIndex.reset();
    });
}

void DragCoordinator::cancelMove()
{
    cancel(m_moveTask);
    m_pendingIndex.reset();
}

void DragCoordinator::cancel(Ticket& ticket)
{
    // Ticket 0 means no task. The caller's ticket is zeroed as well, so cancelling twice does no
    // harm.
    if (ticket != 0)
        m_scheduler.cancel(ticket);
    ticket = 0;
}

void DragCoordinator::end()
{
    // Done before the session check, because a refused gesture has no session and would otherwise
    // block the next one.
    m_blocked = false;
    const std::optional<Session> session = m_model.drag();
    if (!session)
        return;
    // Waiting tasks are dropped, not hurried: letting go before the move delay is over leaves the
    // entry where it was, and an unmarked target gets no merge.
    cancel(m_mergeTask);
    cancel(m_moveTask);
    stopEdgePaging();
    m_pendingIndex.reset();
    m_model.setLastDragEnd(m_scheduler.now());
    m_pendingMerge.reset();

    // Cleared first, so that a second end() reached from the edits below finds no drag.
    const std::optional<QString> target = m_model.mergeTarget();
    m_model.setMergeTarget(std::nullopt);
    m_model.setDrag(std::nullopt);
    // The merge comes first: a selection dropped on an app makes one folder of all.
    if (target)
        m_store.merge(session->key, *target);
    // Passengers land whether or not there was a merge, and the selection is cleared only when it
    // was carried.
    if (!session->passengers.isEmpty()) {
        m_store.land(session->key);
        m_model.setSelectedKeys({});
    }
}
