/*
 * Drives LaunchStore through source changes, hiding and a Launchpad import, and compares what it
 * stores with what it shows. A test arranges installed apps and a layout through StoreFixture,
 * acts on the store, then checks short texts: "f1=A,B" is a folder as stored, "f1(A,B)" a folder
 * as shown. The two can differ, because hidden apps stay in the stored layout but are left out of
 * the entries. Scan results arrive after the call that asks for them, so they are awaited with
 * QTRY_COMPARE, while the sources list is checked at once.
 */
#include "LayoutText.h"
#include "StoreFixture.h"

#include <QDir>
#include <QTest>

using namespace LayoutText;

namespace {

// Layout keys are made from names, as in appKey("A"), so two items can share a bundle id and still
// be separate apps.
LaunchItem appWithBundleID(const QString& name, const QString& bundleID)
{
    LaunchItem item = app(name);
    item.bundleID = bundleID;
    return item;
}

} // namespace

// QFETCH of QList<ImportedEntry> needs the element type known to Qt's meta-type system; the list
// type follows from it.
Q_DECLARE_METATYPE(ImportedEntry)

class TestLaunchStoreSources : public QObject {
    Q_OBJECT

private slots:
    void addingASourceTwiceScansAndWatchesOnce()
    {
        StoreFixture fixture;
        LaunchStore& store = fixture.store();
        store.setNeedsDefaultLayout(false);
        int saves = 0;
        store.onLocalChange = [&saves](const LaunchState&) { ++saves; };
        fixture.setScanResult(apps("A B"));
        // The space in the name also checks that the URL is turned back into a plain path, without
        // percent-encoding.
        const QString folder = fixture.paths().home + QStringLiteral("/More Apps");
        QVERIFY(QDir().mkpath(folder));

        // The URLs differ only in the trailing slash. Both must reduce to the same stored path, so
        // the second call finds the folder listed and commits nothing.
        store.addSource(QUrl::fromLocalFile(folder + QLatin1Char('/')));
        store.addSource(QUrl::fromLocalFile(folder));
        QCOMPARE(store.state().sources, QStringList{folder});
        QCOMPARE(saves, 1);
        QVERIFY(store.watchedFolders().contains(folder));
        QTRY_COMPARE(store.installed().size(), 2);
        QCOMPARE(describe(store.entries()), "A B");
        // QTRY_COMPARE returns as soon as the first result is in. The extra wait gives a surplus
        // scan time to show up before the count is read.
        QTest::qWait(50);
        QCOMPARE(fixture.scanCount(), 1);
        QCOMPARE(fixture.lastScanRoots(), QStringList{folder});

        store.removeSource(folder);
        QVERIFY(!store.watchedFolders().contains(folder));
        QCOMPARE(fixture.restart().state().sources, QStringList());
    }

    // B was found only in the removed folder; its folder dissolves.
    void removingASourceRescans()
    {
        StoreFixture fixture;
        // Once the rescan finds only A and C, f1 is down to one app, so A takes the folder's place
        // and "f1 C" becomes "A C".
        LaunchState layout = state("f1 C", "f1=A,B");
        layout.sources = QStringList{"/opt/Apps", "/srv/Apps"};
        LaunchStore& store = fixture.arrange(apps("A B C"), layout);
        store.setNeedsDefaultLayout(false);
        store.setShowsMostUsed(false);
        // Committed before the counter is attached, so it isn't part of the three saves expected
        // below.
        store.commit(store.currentOrder());
        int saves = 0;
        store.onLocalChange = [&saves](const LaunchState&) { ++saves; };
        fixture.setScanResult(apps("A C"));

        store.removeSource(QStringLiteral("/opt/Apps"));
        QCOMPARE(store.state().sources, QStringList{"/srv/Apps"});
        QTRY_COMPARE(describe(store.state().order), "A C");
        QCOMPARE(fixture.lastScanRoots(), QStringList{"/srv/Apps"});

        // A folder that isn't listed leaves the sources as they are, but the call still commits
        // and rescans.
        store.removeSource(QStringLiteral("/nowhere"));
        QCOMPARE(store.state().sources, QStringList{"/srv/Apps"});
        QTRY_COMPARE(fixture.scanCount(), 2);
        QCOMPARE(saves, 3);  // two source changes and the commit after the first rescan
    }

    // Aardvark sorts by its new name Zebra, and case is ignored: by character code "Z" would come
    // before "a". Gone isn't installed, so it is not listed, yet its key stays hidden in the
    // state.
    void hiddenAppsAreListedByDisplayedName()
    {
        StoreFixture fixture;
        LaunchState layout = state("", "", "Aardvark apple Gone");
        layout.renames.insert(appKey("Aardvark"), QStringLiteral("Zebra"));
        LaunchStore& store = fixture.arrange(apps("Aardvark apple Mid"), layout);
        QCOMPARE(itemNames(store.hiddenApps()), (QStringList{"apple", "Zebra"}));
        QVERIFY(store.state().hidden.contains(appKey("Gone")));
    }

    void hidingKeepsTheAppInItsFolder()
    {
        StoreFixture fixture;
        LaunchStore& store = fixture.arrange(apps("A B C"), state("f1 C", "f1=A,B"));
        store.setShowsMostUsed(false);
        store.commit(store.currentOrder());

        // Hiding changes only what is shown. B stays a member of f1, so the folder doesn't
        // dissolve though it shows one app, and X is recorded although it isn't installed.
        store.hide(keys("B C X"));
        QCOMPARE(describeFolders(store.state()), "f1=A,B");
        QCOMPARE(describe(store.entries()), "f1(A)");
        QCOMPARE(store.state().hidden, (QSet<QString>{appKey("B"), appKey("C"), appKey("X")}));

        store.unhide(appKey("B"));
        store.unhide(appKey("X"));
        QCOMPARE(describe(store.entries()), "f1(A,B)");
        QCOMPARE(store.state().hidden, QSet<QString>{appKey("C")});
    }

    // Installed: A (com.a), B, C, D and Twin, which shares com.a with A.
    void applyingALaunchpadImport_data()
    {
        QTest::addColumn<QList<ImportedEntry>>("imported");
        QTest::addColumn<QString>("storedOrder");
        QTest::addColumn<QString>("storedFolders");
        QTest::addColumn<QString>("displayed");

        // A takes com.a, so Twin is left over and shown last, and the repeated com.a adds nothing.
        // Solo has one installed member and becomes plain B; Empty has none and is dropped; Pair
        // becomes a new folder.
        QTest::newRow("matched by bundle id")
            << QList<ImportedEntry>{ImportedEntry::app("com.a"),
                                    ImportedEntry::folder("Solo", {"com.b", "com.gone"}),
                                    ImportedEntry::folder("Empty", {"com.gone"}),
                                    ImportedEntry::app("com.gone"),
                                    ImportedEntry::folder("Pair", {"com.c", "com.d"}),
                                    ImportedEntry::app("com.a")}
            << "A B new" << "new 'Pair'=C,D; A 'Alpha'" << "Alpha B new(C,D) Twin";
        // Even without a match the old order and f1 are dropped. The stored order is empty and the
        // installed apps are still shown.
        QTest::newRow("nothing matches") << QList<ImportedEntry>{ImportedEntry::app("com.gone")} << ""
                                         << "A 'Alpha'" << "Alpha B C D Twin";
    }
    void applyingALaunchpadImport()
    {
        QFETCH(QList<ImportedEntry>, imported);
        QFETCH(QString, storedOrder);
        QFETCH(QString, storedFolders);
        QFETCH(QString, displayed);
        StoreFixture fixture;
        // The order and f1 are there to be replaced by the import, the rename and the source to
        // survive it.
        LaunchState layout = state("f1 A", "f1=B,C");
        layout.renames.insert(appKey("A"), QStringLiteral("Alpha"));
        layout.sources = QStringList{"/opt/Apps"};
        const QList<LaunchItem> installed{appWithBundleID("A", "com.a"), appWithBundleID("B", "com.b"),
                                          appWithBundleID("C", "com.c"), appWithBundleID("D", "com.d"),
                                          appWithBundleID("Twin", "com.a")};
        LaunchStore& store = fixture.arrange(installed, layout);
        store.setShowsMostUsed(false);
        int commits = 0;
        store.onLocalChange = [&commits](const LaunchState&) { ++commits; };

        store.applyImported(imported);
        QCOMPARE(describe(store.state().order), storedOrder);
        QCOMPARE(describeFolders(store.state()), storedFolders);
        QCOMPARE(store.state().sources, QStringList{"/opt/Apps"});
        QCOMPARE(commits, 1);
        QStringList shown;
        for (const LaunchEntry& entry : store.entries()) {
            const LaunchEntry::Folder* folder = entry.asFolder();
            shown.append(folder ? describe(QList<LaunchEntry>{entry}) : entry.asApp()->name);
        }
        QCOMPARE(shown.join(QLatin1Char(' ')), displayed);
    }
};

QTEST_GUILESS_MAIN(TestLaunchStoreSources)
#include "tst_LaunchStoreSources.moc"
