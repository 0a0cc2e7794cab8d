#include "GeneratedLibrary.h"
#include "StoreFixture.h"

#include <QSignalSpy>
#include <QTest>

// One committed edit of a layout of 2,000 apps and 100 folders: a drag moves
// an entry from the middle of the grid to the first page. The measure covers
// the new order, the folder rules, the rebuilt entries, the change signal and
// the report to the layout sync; the save itself waits for its delay. Beside
// it, its floor: the new order and the new entries, each a copy of the old
// with one element moved.
class BenchLayoutEdit : public QObject {
    Q_OBJECT

    static constexpr int appCount = 2000;
    static constexpr int folderCount = 100;
    static constexpr int from = 1000;
    static constexpr int to = 10;

private slots:
    void initTestCase()
    {
        const QList<LaunchItem> apps = GeneratedLibrary::apps(appCount);
        LaunchStore& store = m_fixture.arrange(apps, GeneratedLibrary::layout(apps, folderCount));
        for (const QString& key : GeneratedLibrary::oftenLaunched(apps)) {
            for (int day = 0; day < 3; ++day) {
                m_fixture.scheduler().advance(std::chrono::hours(1));
                store.recordLaunch(key);
            }
        }
        store.commit(store.currentOrder());
        store.onLocalChange = [this](const LaunchState& layout) { m_reported = layout; };
        QVERIFY(store.entries().size() > from);
    }

    void move()
    {
        LaunchStore& store = m_fixture.store();
        QSignalSpy changes(&store, &LaunchStore::entriesChanged);
        QBENCHMARK {
            // Each round moves the next entry, so every move changes the layout.
            const QString id = store.entries()[from].id();
            store.move(id, to);
            QCOMPARE(store.entries()[to].id(), id);
        }
        QVERIFY(!changes.isEmpty());
        QCOMPARE(m_reported.order, store.state().order);
    }

    void moveFloor()
    {
        const LaunchStore& store = m_fixture.store();
        const QList<LaunchState::Ref> order = store.state().order;
        const QList<LaunchEntry> entries = store.entries();
        QBENCHMARK {
            QList<LaunchEntry> movedEntries = entries;
            movedEntries.insert(to, movedEntries.takeAt(from));
            QList<LaunchState::Ref> movedOrder = order;
            movedOrder.insert(to, movedOrder.takeAt(from));
            QCOMPARE(movedEntries[to], entries[from]);
        }
    }

private:
    StoreFixture m_fixture;
    LaunchState m_reported;
};

QTEST_GUILESS_MAIN(BenchLayoutEdit)
#include "bench_LayoutEdit.moc"
