/*
 * Applies single edits and whole drags to a committed store and compares the stored order, the
 * folders and the number of commits. A drag is a chain of calls that share the set of carried
 * apps: lift takes the riders off the grid, move or merge places the leader, and land puts the
 * riders with it and empties the set. The table tests state their results as text, while one test
 * of move works out the expected order step by step from the layout functions.
 */
#include "LayoutCommit.h"
#include "LayoutEditing.h"
#include "LayoutText.h"
#include "StoreFixture.h"

#include <QTest>

#include <functional>

using namespace LayoutText;

namespace {

using Edit = std::function<void(LaunchStore&)>;

// A folder's id as the grid's entries carry it.
QString entryID(const QString& label)
{
    return folderID(label).toString(QUuid::WithoutBraces).toUpper();
}

// A store over the given layout, committed once so that its entries stand,
// counting the commits made afterwards (each commit reports the layout).
struct EditedStore {
    StoreFixture fixture;
    int commits = 0;

    // The callback is attached after the first commit, so the count starts at zero for the edit
    // under test. It captures this, so the object must stay where it was built; the tests keep it
    // as a local variable.
    EditedStore(const QList<LaunchItem>& installed, const LaunchState& layout)
    {
        LaunchStore& edited = fixture.arrange(installed, layout);
        edited.setShowsMostUsed(false);
        edited.commit(edited.currentOrder());
        edited.onLocalChange = [this](const LaunchState&) { ++commits; };
    }

    LaunchStore& store() { return fixture.store(); }
};

} // namespace

// Lets the test tables hold these types in their columns. The macro has to stand at global scope,
// hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(LaunchState)

class TestLaunchStoreEditing : public QObject {
    Q_OBJECT

private slots:
    // (layout, installed apps, one edit) -> (stored order, folders and custom
    // names, commits made). An edit that commits nothing leaves the layout as it was.
    void editsGiveTheirOrders_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("folders");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("storedOrder");
        QTest::addColumn<QString>("storedFolders");
        QTest::addColumn<int>("commits");

        const QString abcd = QStringLiteral("A B C D");
        // The edit that uses this captures it by value, because it runs after this function has
        // returned.
        const QString mostUsed = LaunchStore::mostUsedID.toString(QUuid::WithoutBraces).toUpper();

        QTest::newRow("move: an id not displayed")
            << abcd << "" << "" << abcd << Edit([](LaunchStore& s) { s.move(appKey("X"), 1); }) << abcd << "" << 0;
        // Indexes are clamped to the displayed entries: -5 acts as 0 here, and 99 in the next row
        // as the last place.
        QTest::newRow("move: index -5 goes first")
            << abcd << "" << "" << abcd << Edit([](LaunchStore& s) { s.move(appKey("C"), -5); }) << "C A B D" << "" << 1;
        QTest::newRow("move: index past the end goes last")
            << abcd << "" << "" << abcd << Edit([](LaunchStore& s) { s.move(appKey("A"), 99); }) << "B C D A" << "" << 1;
        // The index is the place the entry has afterwards: f1 goes from 1 to 2 in a grid of three.
        QTest::newRow("move: a folder by its entry id")
            << "A f1 B" << "f1=X,Y" << "" << "A B X Y" << Edit([](LaunchStore& s) { s.move(entryID("f1"), 2); })
            << "A B f1" << "f1=X,Y" << 1;
        // The index counts displayed entries alone. A B C becomes C A B, and the slot of H, which
        // nothing displays, follows them instead of staying behind A.
        QTest::newRow("move: hidden apps gather at the end")
            << "A H B C" << "" << "H" << "A B C H" << Edit([](LaunchStore& s) { s.move(appKey("C"), 0); })
            << "C A B H" << "" << 1;

        QTest::newRow("move in folder: a hidden app keeps its stored place")
            << "f1" << "f1=K,H,M" << "H" << "K H M"
            << Edit([](LaunchStore& s) { s.move(appKey("M"), 1, folderID("f1")); }) << "f1" << "f1=K,M,H" << 1;
        QTest::newRow("move in folder: no such folder")
            << "f1" << "f1=K,M" << "" << "K M" << Edit([](LaunchStore& s) { s.move(appKey("M"), 0, folderID("f9")); })
            << "f1" << "f1=K,M" << 0;
        // A move within a folder does not add to it: an app from outside is ignored and nothing is
        // committed.
        QTest::newRow("move in folder: app not in it")
            << "f1 A" << "f1=K,M" << "" << "A K M"
            << Edit([](LaunchStore& s) { s.move(appKey("A"), 0, folderID("f1")); }) << "f1 A" << "f1=K,M" << 0;

        // Without X, f1 holds Y alone and dissolves into it. X then goes right after that slot,
        // which gives "Y X" where f1 was.
        QTest::newRow("remove from a folder of two")
            << "A B f1 D" << "f1=X,Y" << "" << "A B D X Y"
            << Edit([](LaunchStore& s) { s.removeFromFolder(appKey("X")); }) << "A B Y X D" << "" << 1;
        // Two apps remain, so f1 survives and Y lands directly behind it.
        QTest::newRow("remove from a folder of three")
            << "A f1 B" << "f1=X,Y,Z" << "" << "A B X Y Z"
            << Edit([](LaunchStore& s) { s.removeFromFolder(appKey("Y")); }) << "A f1 Y B" << "f1=X,Z" << 1;
        QTest::newRow("remove an app that is in no folder")
            << abcd << "" << "" << abcd << Edit([](LaunchStore& s) { s.removeFromFolder(appKey("A")); }) << abcd << ""
            << 0;

        // This row and the next three are refusals: they must return before any commit, since even
        // a commit of an unchanged layout would be counted.
        QTest::newRow("merge onto itself")
            << abcd << "" << "" << abcd << Edit([](LaunchStore& s) { s.merge(appKey("A"), appKey("A")); }) << abcd
            << "" << 0;
        QTest::newRow("merge a folder onto an app")
            << "f1 A" << "f1=X,Y" << "" << "A X Y"
            << Edit([](LaunchStore& s) { s.merge(entryID("f1"), appKey("A")); }) << "f1 A" << "f1=X,Y" << 0;
        QTest::newRow("merge onto the Most Used folder")
            << abcd << "" << "" << abcd << Edit([mostUsed](LaunchStore& s) { s.merge(appKey("A"), mostUsed); })
            << abcd << "" << 0;
        QTest::newRow("merge an app that is not installed")
            << abcd << "" << "" << abcd << Edit([](LaunchStore& s) { s.merge(appKey("X"), appKey("A")); }) << abcd
            << "" << 0;
        // Taking A out shifts B to the front, and the folder stands where C was. The target comes
        // first in it, then the dragged app: C,A. The text "new" marks the folder the edit
        // created.
        QTest::newRow("merge onto an app further on: the folder takes the target's place")
            << abcd << "" << "" << abcd << Edit([](LaunchStore& s) { s.merge(appKey("A"), appKey("C")); })
            << "B new D" << "new 'Folder'=C,A" << 1;
        QTest::newRow("merge onto the first app")
            << "C B A" << "" << "" << "A B C" << Edit([](LaunchStore& s) { s.merge(appKey("A"), appKey("C")); })
            << "new B" << "new 'Folder'=C,A" << 1;
        QTest::newRow("merge onto a folder appends the app")
            << "A f1 B" << "f1=X,Y" << "" << "A B X Y"
            << Edit([](LaunchStore& s) { s.merge(appKey("A"), entryID("f1")); }) << "f1 B" << "f1=X,Y,A" << 1;
        // f1 keeps Y and Z and so survives, while X joins B in a new folder in B's slot.
        QTest::newRow("merge an app from a folder onto a loose app")
            << "f1 B" << "f1=X,Y,Z" << "" << "B X Y Z"
            << Edit([](LaunchStore& s) { s.merge(appKey("X"), appKey("B")); }) << "f1 new"
            << "f1=Y,Z; new 'Folder'=B,X" << 1;

        QTest::newRow("create a folder of no installed app")
            << abcd << "" << "" << abcd << Edit([](LaunchStore& s) { s.createFolder(keys("X Y")); }) << abcd << "" << 0;
        // X is not installed, so the folder would hold B alone and dissolves back into B's slot.
        // The order ends as it began, but one commit is counted.
        QTest::newRow("create a folder of one app: it stays in its slot")
            << abcd << "" << "" << abcd << Edit([](LaunchStore& s) { s.createFolder(keys("X B")); }) << abcd << "" << 1;
        // The folder takes the slot of B, the first of the selection, and D leaves its own.
        QTest::newRow("create a folder of a selection")
            << abcd << "" << "" << abcd << Edit([](LaunchStore& s) { s.createFolder(keys("B D")); }) << "A new C"
            << "new 'Folder'=B,D" << 1;
        // The given name keeps its spaces, whereas renaming a folder trims them.
        QTest::newRow("create a folder with a name, kept as given")
            << abcd << "" << "" << abcd
            << Edit([](LaunchStore& s) { s.createFolder(keys("C D"), std::nullopt, QStringLiteral(" Mine ")); })
            << "A B new" << "new ' Mine '=C,D" << 1;

        QTest::newRow("ungroup puts the apps in the folder's slot")
            << "A B f1 C" << "f1=X,Y,Z" << "" << "A B C X Y Z"
            << Edit([](LaunchStore& s) { s.ungroup(folderID("f1")); }) << "A B X Y Z C" << "" << 1;
        QTest::newRow("ungroup an unknown folder")
            << "A f1" << "f1=X,Y" << "" << "A X Y" << Edit([](LaunchStore& s) { s.ungroup(folderID("f9")); }) << "A f1"
            << "f1=X,Y" << 0;

        QTest::newRow("rename a folder: spaces and tabs trimmed")
            << "f1" << "f1=X,Y" << "" << "X Y"
            << Edit([](LaunchStore& s) { s.renameFolder(folderID("f1"), QStringLiteral("\tGames ")); }) << "f1"
            << "f1 'Games'=X,Y" << 1;
        QTest::newRow("rename a folder to blanks keeps the name")
            << "f1" << "f1=X,Y" << "" << "X Y"
            << Edit([](LaunchStore& s) { s.renameFolder(folderID("f1"), QStringLiteral(" \t ")); }) << "f1"
            << "f1=X,Y" << 0;
        // The count rises although the layout stays the same, unlike the blank name above, which
        // returns before committing.
        QTest::newRow("rename an unknown folder still commits")
            << "f1" << "f1=X,Y" << "" << "X Y"
            << Edit([](LaunchStore& s) { s.renameFolder(folderID("f9"), QStringLiteral("Games")); }) << "f1"
            << "f1=X,Y" << 1;

        // The sorted view is a flat list of apps. f1 stands where its first remaining app, X,
        // appears; A is lifted out and follows as a loose app; Y stays inside f1. C is not in the
        // list and goes to the end: "B f1 A C".
        QTest::newRow("adopt a sorted view while lifting an app out of its folder")
            << "f1 B C" << "f1=X,A,Y" << "" << "A B C X Y"
            << Edit([](LaunchStore& s) { s.adoptOrder(keys("B X A Y"), appKey("A")); }) << "B f1 A C" << "f1=X,Y"
            << 1;

        // X is not installed, so no rider is left beside the leader and there is nothing to lift.
        QTest::newRow("lift with only the leader selected")
            << abcd << "" << "" << abcd << Edit([](LaunchStore& s) { s.lift(keys("A X"), appKey("A")); }) << abcd << ""
            << 0;
        // X and Y leave f1, which dissolves into Z in its own slot. The riders wait at the end of
        // the stored order until they land: "L Z B X Y".
        QTest::newRow("lift two apps of a folder of three")
            << "L f1 B" << "f1=X,Y,Z" << "" << "B L X Y Z"
            << Edit([](LaunchStore& s) { s.lift(keys("L X Y"), appKey("L")); }) << "L Z B X Y" << "" << 1;
        QTest::newRow("land with nothing carried")
            << abcd << "" << "" << abcd << Edit([](LaunchStore& s) { s.land(appKey("A")); }) << abcd << "" << 0;
    }

    void editsGiveTheirOrders()
    {
        QFETCH(QString, order);
        QFETCH(QString, folders);
        QFETCH(QString, hidden);
        QFETCH(QString, installed);
        QFETCH(Edit, edit);
        QFETCH(QString, storedOrder);
        QFETCH(QString, storedFolders);
        QFETCH(int, commits);

        EditedStore edited(apps(installed), state(order, folders, hidden));
        // Taken after the first commit, so it is the reconciled layout and not the raw one from
        // the row.
        const LaunchState before = edited.store().state();
        edit(edited.store());

        QCOMPARE(describe(edited.store().state().order), storedOrder);
        QCOMPARE(describeFolders(edited.store().state()), storedFolders);
        QCOMPARE(edited.commits, commits);
        // The whole state is compared here, which also covers parts the two text columns do not
        // show, such as the hidden apps.
        if (commits == 0)
            QCOMPARE(edited.store().state(), before);
    }

    void renameSetsOrClearsTheCustomName_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("renames");
        // Each row starts with the custom name Old. A name that equals the app's own after
        // trimming clears it, as does a blank one.
        QTest::newRow("the app's own name, padded") << "Mail" << " Mail\t" << "";
        QTest::newRow("only spaces") << "Mail" << "   " << "";
        QTest::newRow("other text, trimmed") << "Mail" << " Post " << "Mail 'Post'";
        // Trimming takes off spaces and tabs but leaves line breaks.
        QTest::newRow("a line break is kept") << "Mail" << "Post\n" << "Mail 'Post\n'";
        // The name is stored although no such app is installed, and Old stays because another key
        // was renamed.
        QTest::newRow("an app that is not installed") << "Gone" << "Later" << "Gone 'Later'; Mail 'Old'";
    }
    void renameSetsOrClearsTheCustomName()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, renames);
        LaunchState layout = state("Mail");
        layout.renames.insert(appKey("Mail"), QStringLiteral("Old"));
        EditedStore edited(apps("Mail"), layout);

        edited.store().rename(appKey(key), name);
        QCOMPARE(describeFolders(edited.store().state()), renames);
        QCOMPARE(edited.commits, 1);
    }

    void createFolderIsNamedAfterSharedCategory()
    {
        EditedStore edited({app("A", "Games"), app("B", "Music"), app("C", "Games"), app("D")}, state("A B C D"));
        LaunchStore& store = edited.store();
        // Games is the category of two of the three apps, so it wins over Music.
        const auto games = store.createFolder(keys("A B C"));
        QVERIFY(games);
        QCOMPARE(store.state().folders.value(*games).name, QStringLiteral("Games"));
        QCOMPARE(describe(store.state().order), "new D");

        // An id comes back even though the one-app folder dissolved within the same commit. A
        // caller must look it up in the folders before relying on it.
        const auto loose = store.createFolder(keys("D"));
        QVERIFY(loose);
        QVERIFY(!store.state().folders.contains(*loose));
        QCOMPARE(store.createFolder(keys("X")), std::nullopt);
    }

    // With the Most Used folder leading the grid, its slot counts in the index
    // and is then dropped.
    void mostUsedSlotCountsInTheIndex()
    {
        // Index 0 puts Z before the Most Used folder and index 1 right behind it. That folder has
        // no stored slot, so both give the same order.
        for (int index : {0, 1}) {
            EditedStore edited(apps("App1 App2 App3 App4 Z"), state("App1 App2 App3 App4 Z"));
            LaunchStore& store = edited.store();
            QList<LaunchItem> scored = apps("App1 App2 App3 App4 Z");
            // App1 gets one use and App4 four, all at the same moment, so the number of uses alone
            // decides the ranking. Z has none and stays out of the folder.
            for (int k = 0; k < 4; ++k)
                scored[k].usedDates = QList<QDateTime>(k + 1, edited.fixture.scheduler().now());
            store.setInstalled(scored);
            store.setShowsMostUsed(true);
            QCOMPARE(describe(store.entries()), "used(App4,App3,App2,App1) App1 App2 App3 App4 Z");

            store.move(appKey("Z"), index);
            QCOMPARE(describe(store.state().order), "Z App1 App2 App3 App4");
        }
    }

    // Moving an entry gives the displayed slots in their new order, then the
    // slots nothing displays in their old one, whatever the layout holds:
    // checked for every entry and a few places against the slots looked up
    // one by one.
    void moveKeepsTheSlotsNotDisplayed_data()
    {
        QTest::addColumn<LaunchState>("layout");
        QTest::addColumn<bool>("keepsForeignApps");
        QTest::addColumn<QString>("carried");

        const LaunchState plain = state("A f1 B H C G f2 D", "f1=X,Y; f2=Z,Q", "H");
        QTest::newRow("hidden and gone apps, folders") << plain << false << "";
        QTest::newRow("apps of other devices kept") << plain << true << "";
        QTest::newRow("apps carried in a drag") << plain << false << "C X";
        LaunchState twice = plain;
        twice.order.append(LaunchState::Ref::folder(folderID("f1")));
        QTest::newRow("a folder named twice") << twice << false << "";
        // The folder stored under f9 still carries the id of f2, so map key and id disagree, and
        // the old f2 ref in the order no longer matches a map key.
        LaunchState otherKey = plain;
        LaunchFolder stray = otherKey.folders.take(folderID("f2"));
        otherKey.folders.insert(folderID("f9"), stray);
        otherKey.order.append(LaunchState::Ref::folder(folderID("f9")));
        QTest::newRow("a folder stored under another id") << otherKey << false << "";
    }

    void moveKeepsTheSlotsNotDisplayed()
    {
        QFETCH(LaunchState, layout);
        QFETCH(bool, keepsForeignApps);
        QFETCH(QString, carried);
        const QList<LaunchItem> installed = apps("A B C D H X Y Z Q N");
        const QList<qsizetype> places{0, 3, 100};
        // Has no end condition because the number of displayed entries depends on the row and is
        // known once a store is built. The return below ends the test when moved reaches that
        // number.
        for (qsizetype moved = 0;; ++moved) {
            for (qsizetype place : places) {
                // A fresh store for each case, since a move changes the layout the next case would
                // start from.
                EditedStore edited(installed, layout);
                LaunchStore& store = edited.store();
                store.setKeepsForeignApps(keepsForeignApps);
                store.setCarried(keys(carried));
                store.setShowsMostUsed(true);
                store.commit(store.currentOrder());
                if (moved == store.entries().size())
                    return;

                // The ids are copied because the move further down changes the entries.
                QStringList ids;
                for (const LaunchEntry& entry : store.entries())
                    ids.append(entry.id());
                const QString id = ids[moved];
                // Dereferenced without a check: the id was taken from this very list, so it is
                // found.
                const QStringList reordered = *LayoutEditing::moved(ids, id, place);
                LayoutEditing::Order refs;
                for (const QString& entryID : reordered) {
                    // An entry without a ref, such as the Most Used folder, has no stored slot and
                    // is skipped.
                    if (const auto ref = store.ref(entryID))
                        refs.append(*ref);
                }
                // Foreign apps count as present, or the expected order would lose apps that the
                // store keeps.
                const auto isPresent = [&store](const QString& key) {
                    return store.installed().contains(key) || store.foreign().contains(key);
                };
                // Must be worked out before the move, as it reads the store's present state and
                // order. Completing adds the slots that are not displayed behind the displayed
                // ones: refs C A B with the current order A H B C give C A B H.
                const LaunchState expected =
                    LayoutCommit::apply(store.state(), LayoutEditing::completed(refs, store.currentOrder()), isPresent);

                store.move(id, int(place));
                QCOMPARE(describe(store.state().order), describe(expected.order));
            }
        }
    }

    // A multi-app drag: lift when it starts, merge where it ends, then land.
    void selectionDroppedOnAnAppMakesOneFolder()
    {
        EditedStore edited(apps("A B C D E"), state("A B C D E"));
        LaunchStore& store = edited.store();
        // The leader A stays on the grid; just the riders B and C are carried and vanish from it.
        store.lift(keys("A B C"), appKey("A"));
        QCOMPARE(store.carried(), keys("B C"));
        QCOMPARE(describe(store.entries()), "A D E");

        // Merging puts D and A into a new folder. Landing comes second because it looks up where
        // the leader is by then: A is in that folder, so B and C are appended to it.
        store.merge(appKey("A"), appKey("D"));
        store.land(appKey("A"));
        QVERIFY(store.carried().isEmpty());
        QCOMPARE(describe(store.state().order), "new E");
        QCOMPARE(describeFolders(store.state()), "new 'Folder'=D,A,B,C");
        QCOMPARE(describe(store.entries()), "new(D,A,B,C) E");
    }

    void selectionDroppedOnAFolderJoinsIt()
    {
        EditedStore edited(apps("A B C X Y"), state("A B C f1", "f1=X,Y"));
        LaunchStore& store = edited.store();
        // The selection names C before B, and the riders keep that sequence when they land, not
        // the one they had on the grid.
        store.lift(keys("A C B"), appKey("A"));
        store.merge(appKey("A"), entryID("f1"));
        store.land(appKey("A"));
        QCOMPARE(describe(store.state().order), "f1");
        QCOMPARE(describeFolders(store.state()), "f1=X,Y,A,C,B");
    }

    void selectionDroppedElsewhereLandsAfterTheLeader()
    {
        EditedStore edited(apps("A B C D X Y Z"), state("A B C D f1", "f1=X,Y,Z"));
        LaunchStore& store = edited.store();
        store.lift(keys("A Z C"), appKey("A"));
        QCOMPARE(describe(store.entries()), "A B D f1(X,Y)");
        // The index counts the reduced grid A B D f1, so place 2 lies behind D. Landing then
        // inserts Z and C right after A, in the order they were lifted.
        store.move(appKey("A"), 2);
        store.land(appKey("A"));
        QCOMPARE(describe(store.state().order), "B D A Z C f1");
        QCOMPARE(describe(store.entries()), "B D A Z C f1(X,Y)");

        store.lift(keys("B D"), appKey("B"));
        // Landing beside another entry than the leader is possible too. Given the folder's own id,
        // D goes behind f1 on the grid and not into it.
        store.land(entryID("f1"));
        QCOMPARE(describe(store.state().order), "B A Z C f1 D");
    }

    // Riders of a drag whose leader sits in a folder join that folder.
    void landingBesideALeaderInAFolderJoinsIt()
    {
        EditedStore edited(apps("A B X Y"), state("A B f1", "f1=X,Y"));
        LaunchStore& store = edited.store();
        // X stays in f1 as the leader while A and B are taken off the grid. On landing they go to
        // the end of the folder, behind Y, not directly after X.
        store.lift(keys("X A B"), appKey("X"));
        store.land(appKey("X"));
        QCOMPARE(describe(store.state().order), "f1");
        QCOMPARE(describeFolders(store.state()), "f1=X,Y,A,B");
    }
};

QTEST_GUILESS_MAIN(TestLaunchStoreEditing)
#include "tst_LaunchStoreEditing.moc"
