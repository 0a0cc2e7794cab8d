#include "LayoutText.h"
#include "StoreFixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace LayoutText;
using namespace std::chrono_literals;

namespace {

// Apps named App1..AppN; AppK has K uses now, so it scores K.
QList<LaunchItem> scoredApps(int count, const QDateTime& now)
{
    QList<LaunchItem> items;
    for (int k = 1; k <= count; ++k) {
        LaunchItem item = app(QStringLiteral("App%1").arg(k));
        item.usedDates = QList<QDateTime>(k, now);
        items.append(item);
    }
    return items;
}

} // namespace

class TestMostUsedFolder : public QObject {
    Q_OBJECT

private slots:
    void leadsWithTheBestTwelve_data()
    {
        QTest::addColumn<int>("scored");
        QTest::addColumn<QString>("displayed");
        QTest::newRow("three") << 3 << "App1 App2 App3";
        QTest::newRow("four") << 4 << "used(App4,App3,App2,App1) App1 App2 App3 App4";
        QTest::newRow("thirteen") << 13
                                  << "used(App13,App12,App11,App10,App9,App8,App7,App6,App5,App4,App3,App2) "
                                     "App1 App2 App3 App4 App5 App6 App7 App8 App9 App10 App11 App12 App13";
    }

    void leadsWithTheBestTwelve()
    {
        QFETCH(int, scored);
        QFETCH(QString, displayed);
        StoreFixture fixture;
        LaunchStore& store = fixture.store();
        QList<LaunchItem> items = scoredApps(scored, fixture.scheduler().now());
        items.append(app("Unused"));
        store.setInstalled(items);
        store.commit(store.currentOrder());

        QCOMPARE(describe(store.entries()), displayed + " Unused");
        QCOMPARE(store.allApps().size(), scored + 1);
        if (scored >= 4) {
            QCOMPARE(store.entries().first().id(), QStringLiteral("4D4F5354-5553-4544-0000-000000000001"));
            QCOMPARE(store.entries().first().asFolder()->folder.name, QStringLiteral("Most Used"));
        }
        store.setShowsMostUsed(false);
        QCOMPARE(describe(store.entries()), displayed.remove(QRegularExpression("^used\\S* ")) + " Unused");
    }

    void hiddenAndCarriedAppsStayOut()
    {
        StoreFixture fixture;
        LaunchStore& store = fixture.store();
        store.setInstalled(scoredApps(6, fixture.scheduler().now()));
        LaunchState layout;
        layout.hidden = {appKey("App6")};
        layout.renames.insert(appKey("App4"), QStringLiteral("Four"));
        store.setState(layout);
        store.setCarried({appKey("App5")});
        store.rebuild();

        const LaunchEntry::Folder* folder = store.entries().first().asFolder();
        QVERIFY(folder);
        QCOMPARE(folder->folder.apps, keys("App4 App3 App2 App1"));
        QCOMPARE(folder->items.first().name, QStringLiteral("Four"));
        QCOMPARE(store.folder(LaunchStore::mostUsedID)->items.size(), 4);
    }

    void launchesFeedTheFolder()
    {
        StoreFixture fixture;
        LaunchStore& store = fixture.store();
        QList<LaunchItem> items = scoredApps(3, fixture.scheduler().now());
        items.append(app("Fresh"));
        store.setInstalled(items);
        store.commit(store.currentOrder());
        QVERIFY(!store.folder(LaunchStore::mostUsedID));

        store.recordLaunch(appKey("NotInstalled"));
        QVERIFY(!fixture.defaults().contains(UsageTracker::defaultsKey));

        store.recordLaunch(appKey("Fresh"));
        QCOMPARE(store.folder(LaunchStore::mostUsedID)->folder.apps, keys("App3 App2 App1 Fresh"));

        fixture.scheduler().advance(299s);
        store.recordLaunch(appKey("Fresh"));
        QCOMPARE(store.usage().history().value(appKey("Fresh")).size(), 1);
        fixture.scheduler().advance(1s);
        store.recordLaunch(appKey("Fresh"));
        QCOMPARE(store.usage().history().value(appKey("Fresh")).size(), 2);

        QCOMPARE(fixture.restart().usage().history().value(appKey("Fresh")).size(), 2);
    }

    void launchWithTheFolderOffOnlyRecords()
    {
        StoreFixture fixture;
        LaunchStore& store = fixture.store();
        store.setShowsMostUsed(false);
        QList<LaunchItem> items = scoredApps(3, fixture.scheduler().now());
        items.append(app("Fresh"));
        store.setInstalled(items);
        store.commit(store.currentOrder());

        QSignalSpy entries(&store, &LaunchStore::entriesChanged);
        store.recordLaunch(appKey("Fresh"));
        QCOMPARE(store.usage().history().value(appKey("Fresh")).size(), 1);
        QCOMPARE(entries.count(), 0);
        store.setShowsMostUsed(true);
        QCOMPARE(entries.count(), 1);
        QCOMPARE(store.entries().first().id(), LaunchStore::mostUsedID.toString(QUuid::WithoutBraces).toUpper());
    }
};

QTEST_GUILESS_MAIN(TestMostUsedFolder)
#include "tst_MostUsedFolder.moc"
