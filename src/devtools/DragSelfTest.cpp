/*
 * Plays drag scenarios from a queue of timed steps and prints a verdict for each check. setUp()
 * only queues: the scenarios append closures through then(), and runSteps() later takes them off
 * one by one, returning to the caller during each wait. The scenarios work on one store and hand
 * values on in members, so their order matters; the folder made by one is taken apart by the next.
 * Whether the queue runs out or stop() empties it, finish() ends the drag, restores the switches
 * and deletes the object.
 */
#include "DragSelfTest.h"

#include "DragCoordinator.h"
#include "DragGeometry.h"
#include "LaunchModel.h"
#include "LaunchSettings.h"
#include "LaunchStore.h"
#include "Scheduler.h"
#include "UuidText.h"

#include <QtMath>
#include <algorithm>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

constexpr std::chrono::milliseconds settleWait{300};
// With glideSteps this makes a glide last 30 * 25 = 750 ms.
constexpr std::chrono::milliseconds glideWait{25};
constexpr int glideSteps = 30;
const QRectF folderPanel(500, 300, 700, 400);
const QString sharedFolderName = QStringLiteral("Shared");
const QString foreignApp = QStringLiteral("/Applications/Only On Another Mac.app");

QString passFail(bool pass)
{
    return pass ? QStringLiteral("PASS") : QStringLiteral("FAIL");
}

QString displayName(const LaunchEntry& entry)
{
    if (const LaunchItem* item = entry.asApp())
        return item->name;
    if (const LaunchEntry::Folder* folder = entry.asFolder())
        return QLatin1Char('[') + folder->folder.name + QLatin1Char(']');
    // Whatever is neither app nor folder is taken to be a shortcut, so a new kind of entry needs
    // its own branch before this line.
    return entry.asShortcut()->title;
}

QStringList itemKeys(const QList<LaunchItem>& items)
{
    QStringList keys;
    for (const LaunchItem& item : items)
        keys.append(item.key());
    return keys;
}

} // namespace

void DragSelfTest::run(const Subjects& subjects, Print print, std::function<void()> finished)
{
    // Without a usable size no object is made, but finished is still called, so a caller waiting
    // for it can go on.
    if (!subjects.screen.isValid() || subjects.screen.isEmpty()) {
        if (finished)
            finished();
        return;
    }
    // The object has no parent or other owner; it lives across the waits, after run() has
    // returned, until finish() calls deleteLater().
    auto* test = new DragSelfTest(subjects, std::move(print), std::move(finished));
    test->setUp();
    test->runSteps();
}

QString DragSelfTest::quoted(const QStringList& names)
{
    QStringList parts;
    for (QString name : names) {
        // The backslash must come first: later replacements add backslashes of their own, which
        // would otherwise be doubled.
        name.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('"'), QStringLiteral("\\\""))
            .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
            .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
            .replace(QLatin1Char('\t'), QStringLiteral("\\t"));
        parts.append(QLatin1Char('"') + name + QLatin1Char('"'));
    }
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Saves the switches before setUp() or a scenario changes them. The copied Subjects still holds
// references, so the store, settings, model, coordinator and scheduler must outlive the whole run.
DragSelfTest::DragSelfTest(const Subjects& subjects, Print print, std::function<void()> finished)
    : m_subjects(subjects)
    , m_print(std::move(print))
    , m_finished(std::move(finished))
    , m_savedSortMode(subjects.settings.sortMode())
    , m_savedSortAscending(subjects.settings.sortAscending())
    , m_savedShowsMostUsed(subjects.store.showsMostUsed())
    , m_savedKeepsForeignApps(subjects.store.keepsForeignApps())
    , m_savedOnLocalChange(subjects.store.onLocalChange)
{
    // The scenarios' edits are no layout of the user's: they must not reach
    // the synced copy either.
    m_subjects.store.onLocalChange = nullptr;
}

// --- steps

void DragSelfTest::then(std::function<void()> action, Duration wait)
{
    m_steps.append(Step{std::move(action), wait});
}

void DragSelfTest::runSteps()
{
    while (!m_steps.isEmpty()) {
        // The step is taken out before it runs because its action may call stop(), which clears
        // the list.
        const Step step = m_steps.takeFirst();
        step.action();
        // Steps with no wait run on in the same pass. After the last step, or after stop(), the
        // wait is skipped and the loop falls through to finish().
        if (step.wait > Duration(0) && !m_steps.isEmpty()) {
            m_subjects.scheduler.schedule(step.wait, this, [this] { runSteps(); });
            return;
        }
    }
    finish();
}

void DragSelfTest::stop(const QString& reason)
{
    // Only empties the queue; the current action carries on unless it returns itself. An empty
    // reason prints nothing, for cases where a verdict has already told the story.
    m_steps.clear();
    if (!reason.isEmpty())
        m_print(QStringLiteral("stopped: ") + reason);
}

void DragSelfTest::finish()
{
    // A scenario that stopped after pickUp() leaves its drag open, so it is ended before anything
    // is restored.
    m_subjects.coordinator.end();
    m_subjects.settings.setSortMode(m_savedSortMode);
    m_subjects.settings.setSortAscending(m_savedSortAscending);
    m_subjects.store.setKeepsForeignApps(m_savedKeepsForeignApps);
    m_subjects.store.setShowsMostUsed(m_savedShowsMostUsed);
    // Put back after the setters above, so that no change they make can reach the callback.
    m_subjects.store.onLocalChange = m_savedOnLocalChange;
    if (m_finished)
        m_finished();
    deleteLater();
}

// --- scenarios

void DragSelfTest::setUp()
{
    LaunchStore& store = m_subjects.store;
    // Set before the entries are printed and copied, so that both show the store as the scenarios
    // will find it.
    store.setShowsMostUsed(false);
    // Every pointer position comes from these metrics, which are taken once for the whole run.
    m_metrics = GridMetrics(m_subjects.screen, m_subjects.settings);
    m_print(QStringLiteral("grid %1x%2, first 10: %3")
                .arg(m_metrics.columns())
                .arg(m_metrics.rows())
                .arg(quoted(names(10))));
    m_setUpEntries = store.entries();
    // Nothing is queued in this case, so runSteps() goes straight to finish().
    if (m_setUpEntries.isEmpty()) {
        m_print(QStringLiteral("stopped: the layout shows no entries"));
        return;
    }
    m_firstName = names(1).value(0);

    reorderAcrossRows();
    folderPreviewAndCreated();
    dragOutOfFolder();
    sortedDrag();
    selectionLiftAndLand();
    selectionOntoApp();
    syncedForeignApp();
}

void DragSelfTest::reorderAcrossRows()
{
    const QPointF start = iconPoint(0);
    // Third column of the second row, counted from 0: with 7 columns this is slot 9, and the check
    // can pass only if the layout has at least 10 entries.
    const int expected = m_metrics.columns() + 2;
    then([this, start] { pickUp(start, 10, m_setUpEntries); });
    then([this, expected] { gridCall(movePoint(expected)); }, settleWait);
    then([this, expected] {
        m_subjects.coordinator.end();
        // The copy from setUp() still names the entry that stood first before the drag. If it is
        // gone, indexOf() gives -1 and the check fails.
        const int index = indexOf(m_setUpEntries.first().id());
        verdict(QStringLiteral("TEST reorder across rows:"), index == expected,
                QStringLiteral("(%1 now at %2, expected %3)").arg(m_firstName).arg(index).arg(expected));
        m_print(QStringLiteral("after: ") + quoted(names(10)));
    });
}

void DragSelfTest::folderPreviewAndCreated()
{
    // Points depend on the metrics alone, not on what stands in a slot, so they can be worked out
    // while queueing. The entries are read only when the step runs, after the reorder.
    const QPointF from = iconPoint(1);
    const QPointF to = iconPoint(4);
    then([this, from] {
        const QList<LaunchEntry>& entries = m_subjects.store.entries();
        if (entries.size() < 5)
            return stop(QStringLiteral("the layout shows fewer than five entries"));
        // Both ids are copied before pickUp(), as the drag may reorder the list behind the
        // reference.
        m_a = entries[1].id();
        m_b = entries[4].id();
        pickUp(from, 12);
    });
    glide(from, to);
    // Hovers around the target for 6 * 80 = 480 ms. The point is captured by value, since the step
    // runs after this method has returned.
    wiggle([to] { return to; }, {0, 4, -3, 5, -2, 3}, true, 80ms);
    then([this] {
        const QStringList ids = entryIDs();
        const QString atFour = ids.value(4);
        const std::optional<QString> target = m_subjects.model.mergeTarget();
        m_print(QStringLiteral("debug: dragged at %1 target b at %2 slot4 is %3 merge %4 drag %5")
                    .arg(ids.indexOf(m_a))
                    .arg(ids.indexOf(m_b))
                    .arg(atFour == m_a ? u"dragged"_s : atFour == m_b ? u"b"_s : u"other"_s)
                    .arg(!target ? u"nil"_s : *target == m_b ? u"b"_s : u"other"_s)
                    .arg(m_subjects.model.drag() ? u"active"_s : u"nil"_s));
        // The merge target belongs to the running drag and must be read before end(); the folder
        // can be looked for only after it.
        m_flag = target == m_b;
        m_subjects.coordinator.end();
        m_folder = folderHolding({m_a, m_b});
        verdict(QStringLiteral("TEST folder preview:"), m_flag);
        verdict(QStringLiteral("TEST folder created:"), m_folder.has_value());
        // The next scenario dereferences m_folder, so without a folder the rest of the run is
        // dropped.
        if (!m_folder)
            stop();
    });
}

void DragSelfTest::dragOutOfFolder()
{
    const QPointF middle = folderPanel.center();
    then([this, middle] {
        LaunchModel& model = m_subjects.model;
        // folderHolding() returns nothing but folder entries, so asFolder() is not null here.
        const QUuid folderID = m_folder->asFolder()->folder.id;
        model.setOpenFolder(folderID);
        model.setFolderPanelFrame(folderPanel);
        // The test supplies the frames itself: the panel's centre is (850, 500), so the cell spans
        // 790 to 910 across and 440 to 560 down, with the press in its middle.
        model.cellFrames().insert(m_a, QRectF(middle.x() - 60, middle.y() - 60, 120, 120));
        DragCoordinator& coordinator = m_subjects.coordinator;
        coordinator.drag(middle, middle + QPointF(10, 0), m_subjects.store.entries(), m_metrics);
        // The first call stays inside the panel at (860, 500); this one goes to (1280, 500), 80
        // beyond its right edge at 1200.
        coordinator.drag(middle, QPointF(folderPanel.right() + 80, middle.y()), m_subjects.store.entries(), m_metrics);

        const auto folder = m_subjects.store.folder(folderID);
        // Read while the drag is still on: the app must leave and the panel must close on crossing
        // the edge, not on the drop.
        const bool stillIn = folder && itemKeys(folder->items).contains(m_a);
        const bool panelOpen = model.openFolder().has_value();
        coordinator.end();
        const QStringList ids = entryIDs();
        // With m_a out, only m_b was left inside. The folder must be gone and both apps must stand
        // in the grid by themselves.
        const bool dissolved = !m_subjects.store.folder(folderID) && ids.contains(m_b) && ids.contains(m_a);
        verdict(QStringLiteral("TEST leaves folder when dragged out:"), !stillIn && !panelOpen);
        verdict(QStringLiteral("TEST one-app folder dissolves:"), dissolved);
    });
}

void DragSelfTest::sortedDrag()
{
    then([this] {
        LaunchSettings& settings = m_subjects.settings;
        settings.setSortMode(SortMode::name);
        settings.setSortAscending(false);
        // The drag is given the entries in the order the sort shows them, which is the order the
        // custom layout must take over.
        const QList<LaunchEntry> sorted = m_subjects.store.presented(SortMode::name, false);
        const QPointF start = iconPoint(2);
        m_start = start;
        m_subjects.coordinator.drag(start, start + QPointF(0, 12), sorted, m_metrics);
        // Read before end(), so the switch has to come from picking the entry up.
        const SortMode mode = settings.sortMode();

        QStringList keys;
        for (const LaunchEntry& entry : m_subjects.store.entries()) {
            if (entry.asApp())
                keys.append(entry.id());
        }
        // Compares loose apps only, so folders and shortcuts may stand elsewhere. Sorted C, [F],
        // B, A and stored C, B, [F], A both reduce to C, B, A.
        QStringList expected;
        for (const LaunchEntry& entry : sorted) {
            if (keys.contains(entry.id()))
                expected.append(entry.id());
        }
        m_subjects.coordinator.end();
        verdict(QStringLiteral("TEST sorted drag switches to custom:"), mode == SortMode::custom);
        verdict(QStringLiteral("TEST custom keeps the sorted order:"), keys == expected);
    });
}

void DragSelfTest::selectionLiftAndLand()
{
    then([this] {
        // Looked up when the step runs, because the earlier scenarios have moved entries about.
        const QList<int> found = appSlots(3);
        if (found.size() < 3)
            return stop(QStringLiteral("fewer than three apps stand loose"));
        const QStringList ids = entryIDs();
        // Keeps the order of the slots, leader first; the set given to the model has no order, and
        // the landing check needs one.
        m_selection = {ids[found[0]], ids[found[1]], ids[found[2]]};
        m_subjects.model.setSelectedKeys(QSet<QString>(m_selection.cbegin(), m_selection.cend()));
        pickUp(iconPoint(found[0]), 12);
        const QStringList after = entryIDs();
        // The two followers must be gone from the grid as soon as the leader is lifted. The result
        // waits in m_flag for the next step.
        m_flag = !after.contains(m_selection[1]) && !after.contains(m_selection[2]);
        // Fourth column of the third row, counted from 0: slot 17 with 7 columns.
        gridCall(movePoint(2 * m_metrics.columns() + 3));
    }, settleWait);
    then([this] {
        m_subjects.coordinator.end();
        const QStringList ids = entryIDs();
        const qsizetype leader = ids.indexOf(m_selection[0]);
        // The followers must stand directly behind the leader in their old order. A missing leader
        // is ruled out first, since -1 + 1 would compare from slot 0.
        const bool landed = leader >= 0 && ids.mid(leader + 1, 2) == m_selection.mid(1);
        verdict(QStringLiteral("TEST selection lifts together:"), m_flag);
        verdict(QStringLiteral("TEST selection lands after the dragged app:"),
                landed && m_subjects.model.selectedKeys().isEmpty());
    });
}

void DragSelfTest::selectionOntoApp()
{
    then([this] {
        const QList<int> found = appSlots(4);
        if (found.size() < 4)
            return stop(QStringLiteral("fewer than four apps stand loose"));
        const QStringList ids = entryIDs();
        m_selection = {ids[found[0]], ids[found[1]], ids[found[2]], ids[found[3]]};
        // The fourth app stays unselected: it is the one the other three are dropped on.
        m_subjects.model.setSelectedKeys({m_selection[0], m_selection[1], m_selection[2]});
        pickUp(iconPoint(found[0]), 12);
        if (indexOf(m_selection[3]) < 0)
            stop(QStringLiteral("the target app left the grid"));
    });
    // The slot is looked up anew for each move, since lifted apps close up the grid: a target in
    // slot 3 stands in slot 1 once two before it have left.
    wiggle([this] { return iconPoint(indexOf(m_selection[3])); }, {0, 3, -2, 4, -1}, false, 90ms);
    then([this] {
        m_subjects.coordinator.end();
        verdict(QStringLiteral("TEST selection dropped on an app makes one folder:"),
                folderHolding(m_selection).has_value());
    });
}

void DragSelfTest::syncedForeignApp()
{
    then([this] {
        LaunchStore& store = m_subjects.store;
        QStringList keys;
        for (const LaunchEntry& entry : store.entries()) {
            if (entry.asApp())
                keys.append(entry.id());
        }
        if (keys.isEmpty())
            return stop(QStringLiteral("no app stands loose"));
        const QString local = keys.last();

        // A copy of the present state is edited to look like one from another Mac, then handed in
        // through applySynced().
        LaunchState synced = store.state();
        const QUuid id = QUuid::createUuid();
        synced.folders.insert(id, LaunchFolder{id, sharedFolderName, {local, foreignApp}});
        // The app now belongs to the folder, so its own place in the order has to go.
        synced.order.removeAll(LaunchState::Ref::app(local));
        synced.order.prepend(LaunchState::Ref::folder(id));
        synced.sources.clear();
        store.setKeepsForeignApps(true);
        store.applySynced(synced);

        const auto shared = store.folder(id);
        // The folder as shown must hold the local app alone, and must not dissolve for having just
        // one.
        const bool stays = shared && itemKeys(shared->items) == QStringList{local};
        const QString sharedID = UuidText::format(id);
        for (const LaunchEntry& entry : store.entries()) {
            if (entry.id() != sharedID) {
                store.move(entry.id(), 3);
                // One edit is enough, and the loop must not go on over a list that move() has
                // changed.
                break;
            }
        }
        // Checked in the state, not in the shown folder, which leaves the foreign app out.
        const bool kept = store.state().folders.contains(id) && store.state().folders.value(id).apps.contains(foreignApp);
        verdict(QStringLiteral("TEST synced folder with an app this Mac lacks stays a folder:"), stays);
        verdict(QStringLiteral("TEST local edits keep the other Mac's app:"), kept);
    });
}

// --- gesture pieces

void DragSelfTest::pickUp(QPointF start, double down, const std::optional<QList<LaunchEntry>>& entries)
{
    // Kept because each later gridCall() passes the same start, which makes the calls one gesture.
    m_start = start;
    m_subjects.coordinator.gridDrag(start, start + QPointF(0, down), entries.value_or(m_subjects.store.entries()),
                                    m_metrics);
}

void DragSelfTest::gridCall(QPointF location)
{
    // Fetches the entries for each call, as the drag may have rearranged them since the last one.
    m_subjects.coordinator.gridDrag(m_start, location, m_subjects.store.entries(), m_metrics);
}

void DragSelfTest::glide(QPointF from, QPointF to)
{
    for (int k = 1; k <= glideSteps; ++k) {
        const double t = double(k) / glideSteps;
        // Follows the straight line with a small sway in y. At t = 1 the sway is 6 * sin(9), so
        // the glide ends about 2.5 off the target; wiggle() then moves around the exact point.
        const QPointF location(from.x() + (to.x() - from.x()) * t, from.y() + (to.y() - from.y()) * t + 6 * qSin(9 * t));
        then([this, location] { gridCall(location); }, glideWait);
    }
}

void DragSelfTest::wiggle(const std::function<QPointF()>& target, const QList<double>& offsets, bool diagonal,
                          Duration wait)
{
    for (double offset : offsets) {
        then([this, target, offset, diagonal] {
            // Asked for when the step runs, so a target that moves is followed. With diagonal set,
            // an offset of 4 goes 4 right and 4 up.
            const QPointF centre = target();
            gridCall(QPointF(centre.x() + offset, centre.y() - (diagonal ? offset : 0)));
        }, wait);
    }
}

// --- reading the grid

QPointF DragSelfTest::iconPoint(int slot) const
{
    const DragGeometry geometry(m_metrics);
    // iconCentre() does not count the top band, so its height is added to reach the pointer's
    // coordinates.
    return geometry.iconCentre(slot) + QPointF(0, geometry.topBand());
}

QPointF DragSelfTest::movePoint(int slot) const
{
    // Off the centre by 0.45 of the icon size, 36 for an icon of 80. Drags meant to reorder aim
    // here, those meant to make a folder at the centre.
    return iconPoint(slot) + QPointF(0.45 * m_metrics.icon(), 0);
}

QStringList DragSelfTest::names(int count) const
{
    QStringList result;
    for (const LaunchEntry& entry : m_subjects.store.entries().mid(0, count))
        result.append(displayName(entry));
    return result;
}

QList<int> DragSelfTest::appSlots(int count) const
{
    QList<int> found;
    const QList<LaunchEntry>& entries = m_subjects.store.entries();
    // May find fewer than count; callers check the size before they index the result.
    for (int i = 0; i < entries.size() && found.size() < count; ++i) {
        if (entries[i].asApp())
            found.append(i);
    }
    return found;
}

QStringList DragSelfTest::entryIDs() const
{
    QStringList ids;
    for (const LaunchEntry& entry : m_subjects.store.entries())
        ids.append(entry.id());
    return ids;
}

int DragSelfTest::indexOf(const QString& id) const
{
    return int(entryIDs().indexOf(id));
}

std::optional<LaunchEntry> DragSelfTest::folderHolding(const QStringList& keys) const
{
    for (const LaunchEntry& entry : m_subjects.store.entries()) {
        const LaunchEntry::Folder* folder = entry.asFolder();
        if (!folder)
            continue;
        const QStringList inside = itemKeys(folder->items);
        // The folder may hold more than the keys asked for; the first one that has them all is
        // returned.
        if (std::all_of(keys.cbegin(), keys.cend(), [&](const QString& key) { return inside.contains(key); }))
            return entry;
    }
    return std::nullopt;
}

void DragSelfTest::verdict(const QString& label, bool pass, const QString& detail)
{
    m_print(label + QLatin1Char(' ') + passFail(pass) + (detail.isEmpty() ? QString() : QLatin1Char(' ') + detail));
}
