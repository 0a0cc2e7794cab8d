#include "DragBench.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace LayoutText;
using namespace std::chrono_literals;

namespace {

const QString tenApps = QStringLiteral("A B C D E F G H I J");

QString entryID(const QString& label)
{
    return folderID(label).toString(QUuid::WithoutBraces).toUpper();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

LaunchEntry mostUsedEntry(const QString& names)
{
    return LaunchEntry::folder(LaunchFolder{LaunchStore::mostUsedID, QStringLiteral("Most Used"), keys(names)},
                               apps(names));
}

} // namespace

class TestDragCoordinator : public QObject {
    Q_OBJECT

private slots:
    // Presses that start no drag; the rest of the gesture does nothing either.
    void pressesThatStartNothing_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("scroll");
        QTest::addColumn<QString>("toast");

        QTest::newRow("gap between cells") << "gap" << "" << "pages" << "";
        QTest::newRow("past the last entry") << "slot 12" << "" << "pages" << "";
        QTest::newRow("Most Used folder") << "most used" << "" << "pages" << "";
        QTest::newRow("searching") << "slot 1" << "ma" << "pages" << "Clear the search to rearrange apps.";
        QTest::newRow("scrolling navigation")
            << "slot 1" << "" << "vertical" << "Switch Navigation to By Page to rearrange apps.";
    }
    void pressesThatStartNothing()
    {
        QFETCH(QString, press);
        QFETCH(QString, query);
        QFETCH(QString, scroll);
        QFETCH(QString, toast);

        DragBench bench(tenApps, state(tenApps));
        bench.model.setQuery(query);
        bench.settings.setScroll(*scrollStyles.fromString(scroll));
        QList<LaunchEntry> entries = bench.store().entries();
        QPointF start = bench.iconPoint(press == QLatin1String("slot 12") ? 12 : 1);
        if (press == QLatin1String("gap")) {
            // Between the cells of slots 0 and 1: cells are 184 wide, 8 apart.
            start = QPointF(bench.metrics.originX() + bench.metrics.cellWidth() + 4, start.y());
        } else if (press == QLatin1String("most used")) {
            entries.prepend(mostUsedEntry(QStringLiteral("A B C D")));
            start = bench.iconPoint(0);
        }

        bench.press(start, entries);
        QVERIFY(!bench.dragging());
        QCOMPARE(bench.model.toastText(), toast);
        bench.coordinator.drag(start, bench.rightOf(5), entries, bench.metrics);
        bench.wait(1s);
        QVERIFY(!bench.dragging());
        QCOMPARE(bench.shown(), tenApps);

        // The next gesture is evaluated afresh.
        bench.coordinator.end();
        bench.model.setQuery({});
        bench.settings.setScroll(ScrollStyle::pages);
        bench.press(bench.iconPoint(1));
        QVERIFY(bench.dragging());
    }

    // A rest of 0.17 s over a slot moves the dragged entry: before the hovered
    // entry on its left half, after it on its right half, to the end past the last.
    void restMovesTheEntry_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("half");
        QTest::addColumn<QString>("moved");

        QTest::newRow("right half, forward") << 0 << 3 << "right" << "B C D A E F G H I J";
        QTest::newRow("left half, forward") << 0 << 3 << "left" << "B C A D E F G H I J";
        QTest::newRow("left half, backward") << 4 << 1 << "left" << "A E B C D F G H I J";
        QTest::newRow("right half, backward") << 4 << 1 << "right" << "A B E C D F G H I J";
        QTest::newRow("second row") << 0 << 9 << "right" << "B C D E F G H I J A";
        QTest::newRow("past the last entry") << 2 << 15 << "left" << "A B D E F G H I J C";
        QTest::newRow("own slot") << 2 << 2 << "right" << tenApps;
        QTest::newRow("own slot, left") << 2 << 2 << "left" << tenApps;
    }
    void restMovesTheEntry()
    {
        QFETCH(int, from);
        QFETCH(int, slot);
        QFETCH(QString, half);
        QFETCH(QString, moved);

        DragBench bench(tenApps, state(tenApps));
        bench.press(bench.iconPoint(from));
        QVERIFY(bench.dragging());
        bench.moveTo(half == QLatin1String("right") ? bench.rightOf(slot) : bench.leftOf(slot));
        bench.wait(169ms);
        QCOMPARE(bench.shown(), tenApps);
        bench.wait(1ms);
        QCOMPARE(bench.shown(), moved);
        bench.coordinator.end();
        QCOMPARE(bench.shown(), moved);
    }

    // Moving about within a slot does not restart the pending move; moving to
    // another slot does, and a drop cancels a move that was not yet due.
    void pendingMoveIsKeptOrReplaced()
    {
        DragBench bench(tenApps, state(tenApps));
        bench.press(bench.iconPoint(0));
        bench.moveTo(bench.rightOf(3));
        bench.wait(100ms);
        bench.moveTo(bench.rightOf(3) + QPointF(4, 6));
        bench.wait(70ms);
        QCOMPARE(bench.shown(), QStringLiteral("B C D A E F G H I J"));

        bench.moveTo(bench.rightOf(6));
        bench.wait(100ms);
        bench.moveTo(bench.rightOf(8));
        bench.wait(169ms);
        QCOMPARE(bench.shown(), QStringLiteral("B C D A E F G H I J"));
        bench.coordinator.end();
        bench.wait(1s);
        QCOMPARE(bench.shown(), QStringLiteral("B C D A E F G H I J"));
    }

    // Only an app hovering 0.24 s on another app or a folder marks it; the
    // mark holds inside the larger keep square and goes when the pointer leaves.
    void mergeTargetMarking_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("onto");
        QTest::addColumn<QString>("target");

        QTest::newRow("app on app") << "A B C D" << 0 << 2 << "C";
        QTest::newRow("app on folder") << "A B f1 D" << 0 << 2 << "f1";
        QTest::newRow("folder on app") << "f1 B C D" << 0 << 2 << "";
        QTest::newRow("app on the Most Used folder") << "A B C D E F" << 5 << 0 << "";
    }
    void mergeTargetMarking()
    {
        QFETCH(QString, order);
        QFETCH(int, from);
        QFETCH(int, onto);
        QFETCH(QString, target);

        DragBench bench(QStringLiteral("A B C D E F X Y"), state(order, QStringLiteral("f1=X,Y")));
        if (order == QLatin1String("A B C D E F")) {
            for (const QString& key : keys(QStringLiteral("A B C D")))
                bench.store().recordLaunch(key);
            bench.store().setShowsMostUsed(true);
            QVERIFY2(bench.store().entries().first().asFolder(), qPrintable(bench.shown()));
        }
        const QString targetID = target.isEmpty() ? QString() : isFolderLabel(target) ? entryID(target) : appKey(target);

        bench.press(bench.iconPoint(from));
        QVERIFY(bench.dragging());
        bench.moveTo(bench.iconPoint(onto));
        bench.wait(239ms);
        QCOMPARE(bench.model.mergeTargetText(), QString());
        bench.wait(1ms);
        QCOMPARE(bench.model.mergeTargetText(), targetID);
        bench.wait(1s);
        // Over an icon's centre nothing reorders.
        QCOMPARE(bench.store().entries().at(from).id(), bench.model.drag()->key);
        if (target.isEmpty())
            return;

        // 0.6 × icon off the centre: outside the trigger square, inside the keep square.
        bench.moveTo(bench.iconPoint(onto) + QPointF(0.6 * 128, -0.6 * 128));
        bench.wait(1s);
        QCOMPARE(bench.model.mergeTargetText(), targetID);
        bench.moveTo(bench.iconPoint(onto) + QPointF(0.66 * 128, 0));
        QCOMPARE(bench.model.mergeTargetText(), QString());
    }

    // Dropping on a marked app makes a folder of the two; a folder receives the app.
    void dropOnTargetMerges_data()
    {
        QTest::addColumn<int>("onto");
        QTest::addColumn<QString>("shown");

        QTest::newRow("on an app") << 2 << "f1(X,Y) new(C,A) D";
        QTest::newRow("on a folder") << 1 << "f1(X,Y,A) C D";
    }
    void dropOnTargetMerges()
    {
        QFETCH(int, onto);
        QFETCH(QString, shown);

        DragBench bench(QStringLiteral("A C D X Y"), state(QStringLiteral("A f1 C D"), QStringLiteral("f1=X,Y")));
        bench.press(bench.iconPoint(0));
        bench.moveTo(bench.iconPoint(onto));
        bench.wait(240ms);
        QVERIFY(!bench.model.mergeTargetText().isEmpty());
        bench.coordinator.end();
        QCOMPARE(bench.shown(), shown);
        QVERIFY(!bench.dragging());
        QCOMPARE(bench.model.mergeTargetText(), QString());
        QCOMPARE(bench.model.lastDragEnd(), bench.clock().now());
    }

    // A hover that leaves before 0.24 s marks nothing, and a drop without a mark only reorders.
    void shortHoverMarksNothing()
    {
        DragBench bench(tenApps, state(tenApps));
        bench.press(bench.iconPoint(0));
        bench.moveTo(bench.iconPoint(2));
        bench.wait(200ms);
        bench.moveTo(bench.rightOf(2));
        bench.wait(200ms);
        QCOMPARE(bench.model.mergeTargetText(), QString());
        bench.coordinator.end();
        QCOMPARE(bench.shown(), QStringLiteral("B C A D E F G H I J"));
    }

    // Resting within 56 pt of a side edge turns a page every 0.52 s until the
    // first or last page; meanwhile nothing moves or merges.
    void edgePaging_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("startPage");
        QTest::addColumn<QList<int>>("pages");  // after 0.52 s, 1.04 s, 1.56 s, 2.08 s
        QTest::addColumn<bool>("inZone");

        QTest::newRow("right edge") << 1440.0 - 40 << 0 << QList<int>{1, 2, 2, 2} << true;
        QTest::newRow("left edge") << 30.0 << 2 << QList<int>{1, 0, 0, 0} << true;
        QTest::newRow("just inside the right zone") << 1440.0 - 55.9 << 1 << QList<int>{2, 2, 2, 2} << true;
        QTest::newRow("at the zone's border") << 1440.0 - 56 << 0 << QList<int>{0, 0, 0, 0} << false;
        QTest::newRow("left border") << 56.0 << 1 << QList<int>{1, 1, 1, 1} << false;
    }
    void edgePaging()
    {
        QFETCH(double, x);
        QFETCH(int, startPage);
        QFETCH(QList<int>, pages);
        QFETCH(bool, inZone);

        DragBench bench(tenApps, state(tenApps));
        bench.model.setPageCount(3);
        bench.press(bench.iconPoint(0));
        bench.model.setPage(startPage);
        bench.moveTo(bench.rightOf(3));
        bench.moveTo(QPointF(x, bench.iconPoint(0).y()));
        bench.wait(519ms);
        QCOMPARE(bench.model.page(), startPage);
        for (int page : pages) {
            bench.wait(520ms);
            QCOMPARE(bench.model.page(), page);
        }
        // In the zone the move pending when the pointer got there never happens.
        if (inZone)
            QCOMPARE(bench.shown(), tenApps);
    }

    // Updates inside the zone keep the running loop; leaving it stops the loop,
    // and coming back starts a new one that waits 0.52 s again.
    void edgeLoopRestartsOnlyAfterLeaving()
    {
        DragBench bench(tenApps, state(tenApps));
        bench.model.setPageCount(5);
        bench.press(bench.iconPoint(0));
        const QPointF edge(1440 - 20, 300);
        bench.moveTo(edge);
        bench.wait(300ms);
        bench.moveTo(edge + QPointF(5, 5));
        bench.wait(220ms);
        QCOMPARE(bench.model.page(), 1);
        bench.moveTo(QPointF(700, 300));
        bench.wait(1s);
        QCOMPARE(bench.model.page(), 1);
        bench.moveTo(edge);
        bench.wait(519ms);
        QCOMPARE(bench.model.page(), 1);
        bench.wait(1ms);
        QCOMPARE(bench.model.page(), 2);
        bench.coordinator.end();
        bench.wait(2s);
        QCOMPARE(bench.model.page(), 2);
    }

    // On a later page, slots count from that page's first entry.
    void slotsCountFromThePageShown()
    {
        QString many;
        for (int i = 0; i < 30; ++i)
            many += QStringLiteral("P%1 ").arg(i, 2, 10, QLatin1Char('0'));
        DragBench bench(many, state(many));
        bench.model.setPageCount(2);
        bench.model.setPage(1);
        bench.press(bench.iconPoint(0));
        QCOMPARE(bench.model.drag()->key, appKey(QStringLiteral("P21")));
        bench.moveTo(bench.rightOf(2));
        bench.wait(170ms);
        QCOMPARE(bench.store().entries().at(23).id(), appKey(QStringLiteral("P21")));
    }

    // A drag in an open folder's panel reorders inside it; past the panel the
    // app leaves the folder, the panel closes and the drag goes on in the grid.
    void folderPanelDrag()
    {
        DragBench bench(QStringLiteral("A B C D E"), state(QStringLiteral("A f1 B"), QStringLiteral("f1=C,D,E")));
        bench.model.setOpenFolder(folderID(QStringLiteral("f1")));
        bench.model.setFolderPanelFrame(QRectF(500, 300, 700, 400));
        // Frames reported while the panel zoomed in are stale; the cells
        // report again when asked at the start of a drag.
        bench.model.cellFrames().insert(appKey(QStringLiteral("C")), QRectF(800, 500, 20, 20));
        connect(&bench.coordinator, &DragCoordinator::cellFramesNeeded, this, [&bench] {
            bench.model.cellFrames().insert(appKey(QStringLiteral("C")), QRectF(540, 340, 120, 120));
            bench.model.cellFrames().insert(appKey(QStringLiteral("D")), QRectF(700, 340, 120, 120));
            bench.model.cellFrames().insert(appKey(QStringLiteral("E")), QRectF(860, 340, 120, 120));
        });
        const QList<LaunchEntry> entries = bench.store().entries();

        const QPointF onC(600, 400);
        bench.coordinator.drag(onC, onC + QPointF(10, 0), entries, bench.metrics);
        QVERIFY(bench.dragging());
        QCOMPARE(bench.model.drag()->folderID, folderID(QStringLiteral("f1")));

        bench.coordinator.drag(onC, QPointF(900, 400), entries, bench.metrics);
        bench.wait(169ms);
        QCOMPARE(bench.shown(), QStringLiteral("A f1(C,D,E) B"));
        bench.wait(1ms);
        QCOMPARE(bench.shown(), QStringLiteral("A f1(D,E,C) B"));

        // Within 8 pt of the panel still counts as inside.
        bench.coordinator.drag(onC, QPointF(1207, 500), entries, bench.metrics);
        QVERIFY(bench.model.openFolder());
        bench.coordinator.drag(onC, QPointF(1280, 500), entries, bench.metrics);
        QCOMPARE(bench.shown(), QStringLiteral("A f1(D,E) C B"));
        QVERIFY(!bench.model.openFolder());
        QCOMPARE(bench.model.drag()->folderID, std::nullopt);

        bench.coordinator.drag(onC, bench.leftOf(0), bench.store().entries(), bench.metrics);
        bench.wait(170ms);
        QCOMPARE(bench.shown(), QStringLiteral("C A f1(D,E) B"));
        bench.coordinator.end();
        QCOMPARE(bench.shown(), QStringLiteral("C A f1(D,E) B"));
    }

    // A folder left with one app dissolves; under the scrolling navigation a
    // folder drag still works; a press outside the panel or in the Most Used
    // folder drags nothing.
    void folderPanelCases_data()
    {
        QTest::addColumn<QString>("scroll");
        QTest::addColumn<bool>("mostUsed");
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<QString>("after");

        QTest::newRow("dissolves") << "pages" << false << QPointF(600, 400) << "A D C B";
        QTest::newRow("scrolling navigation") << "vertical" << false << QPointF(600, 400) << "A D C B";
        QTest::newRow("outside the panel") << "pages" << false << QPointF(300, 400) << "A f1(C,D) B";
        QTest::newRow("Most Used folder") << "pages" << true << QPointF(600, 400) << "";
    }
    void folderPanelCases()
    {
        QFETCH(QString, scroll);
        QFETCH(bool, mostUsed);
        QFETCH(QPointF, press);
        QFETCH(QString, after);

        DragBench bench(QStringLiteral("A B C D"), state(QStringLiteral("A f1 B"), QStringLiteral("f1=C,D")));
        bench.settings.setScroll(*scrollStyles.fromString(scroll));
        QUuid open = folderID(QStringLiteral("f1"));
        if (mostUsed) {
            for (const QString& key : keys(QStringLiteral("A B C D")))
                bench.store().recordLaunch(key);
            bench.store().setShowsMostUsed(true);
            open = LaunchStore::mostUsedID;
        }
        bench.model.setOpenFolder(open);
        bench.model.setFolderPanelFrame(QRectF(500, 300, 700, 400));
        bench.model.cellFrames().insert(appKey(QStringLiteral("C")), QRectF(540, 340, 120, 120));
        const QString before = bench.shown();

        bench.coordinator.drag(press, press + QPointF(10, 0), bench.store().entries(), bench.metrics);
        bench.coordinator.drag(press, QPointF(1280, 500), bench.store().entries(), bench.metrics);
        bench.coordinator.end();
        QCOMPARE(bench.shown(), after.isEmpty() ? before : after);
    }

    // With a sort in force, picking up makes the sorted grid the custom order;
    // a dragged app inside a folder leaves it.
    void sortedGridBecomesCustom()
    {
        DragBench bench(QStringLiteral("Bravo Alpha Delta Charlie Echo"),
                        state(QStringLiteral("Delta f1 Alpha"), QStringLiteral("f1=Charlie,Echo,Bravo")));
        bench.settings.setSortMode(SortMode::name);
        const QList<LaunchEntry> sorted = bench.store().presented(SortMode::name, true);
        QCOMPARE(describe(sorted), QStringLiteral("Alpha Bravo Charlie Delta Echo"));

        bench.press(bench.iconPoint(1), sorted);
        QCOMPARE(bench.settings.sortMode(), SortMode::custom);
        QCOMPARE(bench.model.toastText(), QStringLiteral("Now using your custom order"));
        QCOMPARE(bench.model.drag()->key, appKey(QStringLiteral("Bravo")));
        QCOMPARE(bench.shown(), QStringLiteral("Alpha Bravo f1(Charlie,Echo) Delta"));
    }

    // A refused drag changes nothing: not the layout file, not the sort settings.
    void refusedDragLeavesLayoutAndSettings()
    {
        DragBench bench(QStringLiteral("Bravo Alpha Delta"), state(QStringLiteral("Delta Bravo Alpha")));
        bench.settings.setSortMode(SortMode::name);
        bench.settings.setSortAscending(false);
        bench.settings.setScroll(ScrollStyle::vertical);
        bench.store().scheduleSave();
        bench.store().flushPendingSave();
        UserDefaults::waitForWrites();
        const QByteArray layoutBefore = contents(bench.fixture.stateFile());
        const QByteArray settingsBefore = contents(bench.fixture.paths().userDefaultsFile());
        QVERIFY(layoutBefore.contains("Delta"));

        const QList<LaunchEntry> sorted = bench.store().presented(SortMode::name, false);
        bench.press(bench.iconPoint(0), sorted);
        bench.moveTo(bench.rightOf(2));
        bench.wait(2s);
        bench.coordinator.end();
        bench.store().flushPendingSave();
        UserDefaults::waitForWrites();

        QVERIFY(!bench.dragging());
        QCOMPARE(bench.model.toastText(), QStringLiteral("Switch Navigation to By Page to rearrange apps."));
        QCOMPARE(bench.settings.sortMode(), SortMode::name);
        QCOMPARE(bench.shown(), QStringLiteral("Delta Bravo Alpha"));
        QCOMPARE(contents(bench.fixture.stateFile()), layoutBefore);
        QCOMPARE(contents(bench.fixture.paths().userDefaultsFile()), settingsBefore);
    }

    // Dragging one of several selected apps lifts the others at once and lands
    // them after it; dropped on an app, all make one folder; an unselected
    // app carries nothing.
    void selectionTravelsTogether_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("lifted");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("landed");
        QTest::addColumn<bool>("cleared");

        QTest::newRow("lands after the dragged app")
            << 0 << "A B D F G H" << "move" << "B D F G A C E H" << true;
        QTest::newRow("dropped on an app") << 0 << "A B D F G H" << "merge" << "new(B,A,C,E) D F G H" << true;
        QTest::newRow("unselected app carries nothing")
            << 1 << "A B C D E F G H" << "move" << "A C D E B F G H" << false;
    }
    void selectionTravelsTogether()
    {
        QFETCH(int, from);
        QFETCH(QString, lifted);
        QFETCH(QString, gesture);
        QFETCH(QString, landed);
        QFETCH(bool, cleared);

        const QString eight = QStringLiteral("A B C D E F G H");
        DragBench bench(eight, state(eight));
        bench.model.setSelectedKeys({appKey(QStringLiteral("E")), appKey(QStringLiteral("A")), appKey(QStringLiteral("C"))});
        bench.press(bench.iconPoint(from));
        QCOMPARE(bench.shown(), lifted);
        if (from == 0) {
            QCOMPARE(itemNames(bench.model.drag()->passengers), QStringList({QStringLiteral("C"), QStringLiteral("E")}));
        }
        if (gesture == QLatin1String("merge")) {
            bench.moveTo(bench.iconPoint(1));
            bench.wait(240ms);
        } else {
            bench.moveTo(bench.rightOf(4));
            bench.wait(170ms);
        }
        bench.coordinator.end();
        QCOMPARE(bench.shown(), landed);
        QCOMPARE(bench.model.selectedKeys().isEmpty(), cleared);
    }

    // end() twice ends once: the second finds no drag and changes nothing.
    void endTwiceEndsOnce()
    {
        DragBench bench(QStringLiteral("A B C D"), state(QStringLiteral("A B C D")));
        bench.press(bench.iconPoint(0));
        bench.moveTo(bench.iconPoint(2));
        bench.wait(240ms);
        bench.coordinator.end();
        const QString merged = bench.shown();
        const QDateTime ended = bench.model.lastDragEnd();
        QCOMPARE(merged, QStringLiteral("B new(C,A) D"));
        bench.wait(1s);
        QSignalSpy changes(&bench.store(), &LaunchStore::entriesChanged);
        bench.coordinator.end();
        QCOMPARE(changes.count(), 0);
        QCOMPARE(bench.model.lastDragEnd(), ended);
        QCOMPARE(bench.shown(), merged);
    }

    // Quitting mid-drag drops first, so the riders are back before the layout is written.
    void quittingMidDragLandsTheRiders()
    {
        const QString four = QStringLiteral("A B C D");
        DragBench bench(four, state(four));
        bench.model.setSelectedKeys({appKey(QStringLiteral("A")), appKey(QStringLiteral("C"))});
        bench.press(bench.iconPoint(0));
        QCOMPARE(bench.shown(), QStringLiteral("A B D"));

        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        QVERIFY(!bench.dragging());
        QCOMPARE(bench.shown(), QStringLiteral("A C B D"));
    }
};

QTEST_MAIN(TestDragCoordinator)
#include "tst_DragCoordinator.moc"
