/*
 * Commits layouts against sets of installed apps and checks what the store then keeps, displays,
 * derives and reports. Layouts are written as short text, "A f1 D" with "f1=B,C", and results are
 * turned back into such text for comparison. Tests that compare displayed entries switch the Most
 * Used folder off first, so that it cannot appear among them. A commit or a synced layout
 * refreshes the entries itself, while tests that set the state or the carried apps directly call
 * rebuild before looking at them.
 */
#include "FileContents.h"
#include "LayoutText.h"
#include "StoreFixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace LayoutText;

class TestLaunchStoreCommit : public QObject {
    Q_OBJECT

private slots:
    // (layout, installed apps) -> (stored order, displayed entries) after one
    // commit of the reconciled order; "proposed" replaces that order when set.
    void commitReconcilesLayoutWithInstalledApps_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("folders");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("storedOrder");
        QTest::addColumn<QString>("displayed");

        // C is not installed, so f1 is left with B alone, and B takes the slot of f1 between A and
        // D.
        QTest::newRow("folder left with one app dissolves in place")
            << "A f1 D" << "f1=B,C" << "" << "A B D" << "" << "A B D" << "A B D";
        QTest::newRow("folder whose apps are all gone is removed")
            << "A f1" << "f1=B,C" << "" << "A" << "" << "A" << "A";
        QTest::newRow("ref to a folder that does not exist is dropped")
            << "f9 A" << "" << "" << "A" << "" << "A" << "A";
        QTest::newRow("uninstalled loose app leaves the order")
            << "A X B" << "" << "" << "A B" << "" << "A B" << "A B";
        // Hidden apps still count as members: f1 holds two installed apps and does not dissolve,
        // although it displays just A.
        QTest::newRow("hidden app keeps its folder, which shows one item")
            << "f1" << "f1=A,B" << "B" << "A B" << "" << "f1" << "f1(A)";
        // Stored order and display part ways here: f1 keeps its slot because its apps are
        // installed, but with nothing to show it gives no entry.
        QTest::newRow("folder of hidden apps is stored but not shown")
            << "f1 C" << "f1=A,B" << "A B" << "A B C" << "" << "f1 C" << "C";
        QTest::newRow("app loose and in a folder shows only in the folder")
            << "A f1" << "f1=A,B" << "" << "A B" << "" << "f1" << "f1(A,B)";
        // Zed keeps its stored slot and the three unknown apps are sorted behind it. Numbers
        // compare by value, so App9 comes before App10; a plain text comparison would swap them.
        QTest::newRow("new apps follow in name order")
            << "Zed" << "" << "" << "Zed App10 beta App9" << "" << "Zed App9 App10 beta" << "Zed App9 App10 beta";
        QTest::newRow("folder missing from the order is appended")
            << "A" << "f1=B,C" << "" << "A B C" << "" << "A f1" << "A f1(B,C)";
        // The proposed order replaces the current one, and the second A and the second f1 are
        // dropped from it.
        QTest::newRow("repeated refs keep the first")
            << "" << "f1=C,D" << "" << "A B C D" << "A f1 B A f1" << "A f1 B" << "A f1(C,D) B";
        // C is gone, so f1 dissolves into B. The proposed order has no f1 whose slot B could take,
        // so B goes to the end, where "f1 A" would have given it the first place.
        QTest::newRow("order without a one-app folder's ref gets the app at its end")
            << "f1 A" << "f1=B,C" << "" << "A B" << "A" << "A B" << "A B";
        // X and Y are gone, so both folders dissolve and neither has a slot in the proposed order.
        // B from f1 comes before C from f2, although f2 is listed first.
        QTest::newRow("one-app folders left out of the order give their apps in folder name order")
            << "A" << "f2=C,X;f1=B,Y" << "" << "A B C" << "A" << "A B C" << "A B C";
        // A belongs to whichever folder comes first in the order, f1. That leaves f2 showing C
        // alone, yet f2 is not dissolved, since both its stored apps are installed.
        QTest::newRow("app in two folders shows in the first only")
            << "f1 f2" << "f1=A,B;f2=A,C" << "" << "A B C" << "" << "f1 f2" << "f1(A,B) f2(C)";
        QTest::newRow("app twice in one folder shows once")
            << "f1" << "f1=A,A,B" << "" << "A B" << "" << "f1" << "f1(A,B)";
        QTest::newRow("app named twice in the order shows once")
            << "" << "" << "" << "A B" << "A B A" << "A B" << "A B";
        // The duplicate counts as a second member, so f1 is not replaced by A, unlike a folder
        // whose other app is uninstalled.
        QTest::newRow("folder of one app and a duplicate of it stays")
            << "f1" << "f1=A,A" << "" << "A" << "" << "f1" << "f1(A)";
    }

    void commitReconcilesLayoutWithInstalledApps()
    {
        QFETCH(QString, order);
        QFETCH(QString, folders);
        QFETCH(QString, hidden);
        QFETCH(QString, installed);
        QFETCH(QString, proposed);
        QFETCH(QString, storedOrder);
        QFETCH(QString, displayed);

        StoreFixture fixture;
        LaunchStore& store = fixture.arrange(apps(installed), state(order, folders, hidden));
        store.setShowsMostUsed(false);
        // An empty cell stands for the store's own order, so a row cannot propose an empty order.
        store.commit(proposed.isEmpty() ? store.currentOrder() : LayoutText::order(proposed));

        QCOMPARE(describe(store.state().order), storedOrder);
        QCOMPARE(describe(store.entries()), displayed);
        // After a commit the current order equals the stored one, so committing it again proposes
        // nothing new.
        QCOMPARE(describe(store.currentOrder()), storedOrder);
    }

    // A loaded layout is displayed before any commit has cleaned it.
    void uncommittedLayoutNeverShowsAnEntryTwice()
    {
        // The repeats of f1 and A are skipped, and C, which is in both folders, is shown in f1
        // alone. That leaves f2 with D, and the four apps appear once each.
        StoreFixture fixture;
        LaunchStore& store = fixture.arrange(apps("A B C D"), state("f1 A f1 A f2", "f1=B,C;f2=C,D"));
        store.setShowsMostUsed(false);
        store.rebuild();
        QCOMPARE(describe(store.entries()), "f1(B,C) A f2(D)");
        QCOMPARE(store.allApps().size(), 4);

        // Two map keys whose folders carry the same id. Entries are told apart by that id, so the
        // second folder is left out along with C and D.
        LaunchState twins = state("f1 f2", "f1=A,B;f2=C,D");
        twins.folders[folderID("f2")].id = folderID("f1");
        store.setState(twins);
        store.rebuild();
        QCOMPARE(describe(store.entries()), "f1(A,B)");
    }

    void foreignAppsAreKeptOnlyWhileSyncing()
    {
        StoreFixture fixture;
        LaunchStore& store = fixture.arrange(apps("A B"), state("X f1 B", "f1=A,Z"));
        store.setShowsMostUsed(false);

        // Has to be set before the first commit, because a commit without it drops X and Z from
        // the layout.
        store.setKeepsForeignApps(true);
        QCOMPARE(store.foreign(), (QSet<QString>{appKey("X"), appKey("Z")}));
        store.commit(store.currentOrder());
        QCOMPARE(describe(store.state().order), "X f1 B");
        QCOMPARE(store.state().folders.value(folderID("f1")).apps, keys("A Z"));
        QCOMPARE(describe(store.entries()), "f1(A) B");

        // Turning it off forgets the foreign apps, and the next commit removes them: X leaves the
        // order, and f1, left with A, dissolves into it.
        store.setKeepsForeignApps(false);
        QVERIFY(store.foreign().isEmpty());
        store.commit(store.currentOrder());
        QCOMPARE(describe(store.state().order), "A B");
        QVERIFY(store.state().folders.isEmpty());
        QCOMPARE(describe(store.entries()), "A B");
    }

    void assigningEqualValuesNotifiesNothing()
    {
        StoreFixture fixture;
        LaunchStore& store = fixture.store();
        store.setInstalled(apps("A B"));
        store.setState(state("A B"));
        store.setCarried({appKey("A")});

        // The spies start after the first assignments, so they see just the repeated ones.
        QSignalSpy installed(&store, &LaunchStore::installedChanged);
        QSignalSpy layout(&store, &LaunchStore::stateChanged);
        QSignalSpy entries(&store, &LaunchStore::entriesChanged);
        QSignalSpy carried(&store, &LaunchStore::carriedChanged);
        QSignalSpy mostUsed(&store, &LaunchStore::showsMostUsedChanged);

        // The installed apps are kept by key, so the same apps in another sequence count as no
        // change.
        QVERIFY(!store.setInstalled(apps("B A")));
        store.setState(state("A B"));
        store.setCarried({appKey("A")});
        store.setShowsMostUsed(true);
        store.rebuild();
        // The first rebuild fills the entries and signals once; the second finds them equal and
        // stays silent.
        store.rebuild();
        QCOMPARE(installed.count() + layout.count() + carried.count() + mostUsed.count(), 0);
        QCOMPARE(entries.count(), 1);

        store.setShowsMostUsed(false);
        // The new state signals at once, but the entries are not refreshed along with it.
        store.setState(state("B A"));
        QCOMPARE(mostUsed.count(), 1);
        QCOMPARE(layout.count(), 1);
        QCOMPARE(entries.count(), 1);  // nothing is scored, so the display stays
    }

    void firstOfTwoScannedCopiesWins()
    {
        StoreFixture fixture;
        LaunchItem first = app("A");
        LaunchItem second = app("A");
        second.name = QStringLiteral("Other");
        QVERIFY(fixture.store().setInstalled({first, second}));
        // Both copies have the same key and differ in name, so comparing whole items shows which
        // one was kept.
        QCOMPARE(fixture.store().installed(), (InstalledApps{{appKey("A"), first}}));
    }

    void carriedAppsLeaveTheDisplayUntilLanded()
    {
        StoreFixture fixture;
        LaunchStore& store = fixture.arrange(apps("A B C D"), state("A f1 D", "f1=B,C"));
        store.setShowsMostUsed(false);
        store.commit(store.currentOrder());

        // Carrying alters the display and not the stored layout: A leaves the grid, C leaves f1,
        // and f1 stays although it shows one app. Clearing the set therefore brings back the exact
        // former display.
        store.setCarried(keys("A C"));
        store.rebuild();
        QCOMPARE(describe(store.entries()), "f1(B) D");
        store.setCarried({});
        store.rebuild();
        QCOMPARE(describe(store.entries()), "A f1(B,C) D");
    }

    void derivedViews()
    {
        StoreFixture fixture;
        LaunchState layout = state("A f1 D", "f1=B,C", "C");
        layout.renames.insert(appKey("B"), QStringLiteral("Bee"));
        LaunchStore& store = fixture.arrange(apps("A B C D"), layout);
        store.setShowsMostUsed(false);
        store.commit(store.currentOrder());

        QStringList names;
        for (const LaunchItem& item : store.allApps())
            names.append(item.name);
        QCOMPARE(names, (QStringList{"A", "Bee", "D"}));

        // The result pairs the stored folder, hidden C included, with the items to show, which
        // leave C out.
        const auto folder = store.folder(folderID("f1"));
        QVERIFY(folder);
        QCOMPARE(folder->folder.apps, keys("B C"));
        QCOMPARE(folder->items.size(), 1);
        QVERIFY(!store.folder(folderID("f9")));
        // The Most Used folder is not part of the stored layout, so neither a folder lookup nor a
        // ref finds it.
        QVERIFY(!store.folder(LaunchStore::mostUsedID));

        // Folder ids are accepted in lower case as well, without braces.
        const QString lowerID = folderID("f1").toString(QUuid::WithoutBraces).toLower();
        QCOMPARE(store.ref(lowerID), LaunchState::Ref::folder(folderID("f1")));
        QCOMPARE(store.ref(appKey("A")), LaunchState::Ref::app(appKey("A")));
        QCOMPARE(store.ref(appKey("X")), std::nullopt);
        QCOMPARE(store.ref(LaunchStore::mostUsedID.toString(QUuid::WithoutBraces)), std::nullopt);
    }

    void suggestedName_data()
    {
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QString>("name");
        // An empty string in these rows means an app without a category; such an app casts no
        // vote.
        QTest::newRow("most frequent") << QStringList{"Games", "Music", "Games", ""} << "Games";
        QTest::newRow("two of three, one without") << QStringList{"Games", "", "Games"} << "Games";
        QTest::newRow("tie takes the first met") << QStringList{"Music", "Games"} << "Music";
        QTest::newRow("no category") << QStringList{"", ""} << "Folder";
    }

    void suggestedName()
    {
        QFETCH(QStringList, categories);
        QFETCH(QString, name);
        StoreFixture fixture;
        QList<LaunchItem> items;
        QStringList given;
        for (qsizetype i = 0; i < categories.size(); ++i) {
            const QString app = QStringLiteral("App%1").arg(i);
            // The qualifier is needed because the local string named app hides the helper
            // function.
            items.append(LayoutText::app(app, categories[i].isEmpty() ? std::nullopt : std::optional(categories[i])));
            given.append(appKey(app));
        }
        // A key with no installed app must not affect the count or the fallback name.
        given.append(appKey("NotInstalled"));
        fixture.store().setInstalled(items);
        QCOMPARE(fixture.store().suggestedName(given), name);
    }

    void addMovesAppsIntoAFolder()
    {
        StoreFixture fixture;
        LaunchStore& store = fixture.arrange(apps("A B C D E"), state("A f1 f2 E", "f1=B,C;f2=D,E"));
        store.setShowsMostUsed(false);
        // E is both loose and in f2, so this commit drops its loose slot and leaves "A f1 f2".
        store.commit(store.currentOrder());

        // A leaves its loose slot and D leaves f2; both are appended to f1 in the order given.
        // That leaves f2 with E, which takes over its slot, hence "f1 E".
        store.add(keys("A D"), folderID("f1"));
        QCOMPARE(describe(store.state().order), "f1 E");
        QCOMPARE(describe(store.entries()), "f1(B,C,A,D) E");

        store.add(keys("E"), folderID("f9"));  // no such folder: nothing committed
        QCOMPARE(describe(store.state().order), "f1 E");
    }

    void localChangesAreReportedWithoutSources()
    {
        StoreFixture fixture;
        LaunchState layout = state("B A");
        layout.sources = {QStringLiteral("/opt/apps")};
        LaunchStore& store = fixture.arrange(apps("A B"), layout);
        QList<LaunchState> reported;
        store.onLocalChange = [&reported](const LaunchState& layout) { reported.append(layout); };

        // The order is already "B A", yet the commit is reported: a report does not mean that
        // something changed.
        store.commit(store.currentOrder());
        QCOMPARE(reported.size(), 1);
        QCOMPARE(describe(reported.first().order), "B A");
        QVERIFY(reported.first().sources.isEmpty());
        QCOMPARE(store.state().sources, QStringList{"/opt/apps"});
    }

    void applySyncedKeepsLocalSourcesAndIsNotReported()
    {
        StoreFixture fixture;
        LaunchState local = state("A B C");
        local.sources = {QStringLiteral("/opt/apps")};
        LaunchStore& store = fixture.arrange(apps("A B C"), local);
        int reports = 0;
        store.onLocalChange = [&reports](const LaunchState&) { ++reports; };
        store.setShowsMostUsed(false);
        store.setKeepsForeignApps(true);

        LaunchState remote = state("C f1 f1 Gone", "f1=A,Z;f2=B");
        remote.sources = {QStringLiteral("/elsewhere")};
        remote.renames.insert(appKey("A"), QStringLiteral("Alpha"));
        // The second f1 is dropped, while Gone and Z stay as foreign apps. f2 holds just B and has
        // no slot in the order, so it dissolves and B goes to the end: "C f1 Gone B".
        store.applySynced(remote);

        QCOMPARE(reports, 0);
        QCOMPARE(store.state().sources, QStringList{"/opt/apps"});
        QCOMPARE(store.state().renames, remote.renames);
        QCOMPARE(describe(store.state().order), "C f1 Gone B");
        QCOMPARE(describe(store.entries()), "C f1(A) B");

        // Not reported, but saved here like any other change, sources included.
        fixture.scheduler().advance(LaunchStore::saveDelay);
        store.flushPendingSave();
        QCOMPARE(LaunchState::fromJsonBytes(FileContents::read(fixture.stateFile())), store.state());

        // Shows that the callback was working all along, which gives the zero count above its
        // meaning.
        store.commit(store.currentOrder());
        QCOMPARE(reports, 1);
    }
};

QTEST_GUILESS_MAIN(TestLaunchStoreCommit)
#include "tst_LaunchStoreCommit.moc"
