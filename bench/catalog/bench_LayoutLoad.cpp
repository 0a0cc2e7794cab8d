#include "GeneratedLibrary.h"
#include "LayoutFile.h"
#include "StoreFixture.h"

#include <QEventLoop>
#include <QTest>

// The start of the launcher: the store reads a layout file of 2,000 apps and
// 100 folders, a scan reports 2,000 installed apps (a few new, a few of the
// layout gone), and the store reconciles the two and rebuilds what the grid
// shows, the Most Used folder included.
class BenchLayoutLoad : public QObject {
    Q_OBJECT

    static constexpr int appCount = 2000;
    static constexpr int folderCount = 100;

private slots:
    void initTestCase()
    {
        const QList<LaunchItem> apps = GeneratedLibrary::apps(appCount);
        const LaunchState layout = GeneratedLibrary::layout(apps, folderCount);
        QVERIFY(LayoutFile::write(m_fixture.stateFile(), layout.toJsonBytes()));
        m_expectedEntries = expectedEntries(layout);
        m_fixture.setScanResult(apps);
        LaunchStore& store = m_fixture.restart();
        store.setInstalled(apps);
        for (const QString& key : GeneratedLibrary::oftenLaunched(apps)) {
            for (int day = 0; day < 3; ++day) {
                m_fixture.scheduler().advance(std::chrono::hours(1));
                store.recordLaunch(key);
            }
        }
    }

    void loadAndReconcile()
    {
        QBENCHMARK {
            LaunchStore& store = m_fixture.restart();
            QEventLoop applied;
            store.refresh([&applied] { applied.quit(); });
            applied.exec();
            QCOMPARE(store.entries().size(), m_expectedEntries);
        }
    }

private:
    // The Most Used folder, the folders, and the loose apps that are still
    // installed and not hidden.
    static qsizetype expectedEntries(const LaunchState& layout)
    {
        qsizetype loose = 0;
        for (const LaunchState::Ref& ref : layout.order)
            loose += ref.isApp() && !layout.hidden.contains(ref.appKey());
        return 1 + folderCount + loose - GeneratedLibrary::goneApps + GeneratedLibrary::newApps;
    }

    StoreFixture m_fixture;
    qsizetype m_expectedEntries = 0;
};

QTEST_GUILESS_MAIN(BenchLayoutLoad)
#include "bench_LayoutLoad.moc"
