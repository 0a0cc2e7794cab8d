/*
 * Times the path of a layout from its stored order to the entries shown, on data made in memory
 * without any file. The setup fills the installed apps and the state in one loop, leaving some
 * apps out of the state on purpose. Each round then derives the order, commits it, derives it
 * again from the committed state and builds the entries from that.
 */
#include "DisplayedEntries.h"
#include "LayoutCommit.h"
#include "LayoutReconciliation.h"

#include <QTest>

// Reconcile, commit and rebuild a layout of N apps, a tenth of them in
// folders of five, with a few new apps that the order does not name yet.
class BenchLayoutCommit : public QObject {
    Q_OBJECT

private slots:
    void reconcileCommitAndRebuild_data()
    {
        // Both counts are multiples of 50, so the last folder is filled; a folder enters the state
        // only with its fifth app, and a partly filled one would be left out.
        QTest::addColumn<int>("count");
        QTest::newRow("200 apps") << 200;
        QTest::newRow("2000 apps") << 2000;
    }

    void reconcileCommitAndRebuild()
    {
        QFETCH(int, count);
        InstalledApps installed;
        LaunchState state;
        LaunchFolder folder;
        for (int i = 0; i < count; ++i) {
            LaunchItem item;
            item.url = QUrl::fromLocalFile(QStringLiteral("/Applications/App %1.app").arg(i));
            item.name = QStringLiteral("App %1").arg(i);
            installed.insert(item.key(), item);
            // With 200 apps these are 49, 99, 149 and 199. They are installed, but neither the
            // order nor a folder names them.
            if (i % 50 == 49)
                continue;  // new to the layout
            if (i % 10 != 0) {
                state.order.append(LaunchState::Ref::app(item.key()));
                continue;
            }
            // Apps 0, 10, 20, 30 and 40 make up the first folder, whose place in the order is
            // taken when app 40 arrives. Clearing the list below makes the next tenth app start a
            // folder with a new ID.
            if (folder.apps.isEmpty())
                folder = LaunchFolder{QUuid::createUuid(), QStringLiteral("Folder"), {}};
            folder.apps.append(item.key());
            if (folder.apps.size() == 5) {
                state.folders.insert(folder.id, folder);
                state.order.append(LaunchState::Ref::folder(folder.id));
                folder.apps.clear();
            }
        }
        const QSet<QString> none;
        const auto isInstalled = [&installed](const QString& key) { return installed.contains(key); };
        const DisplayedEntries::Visibility visibility{installed, none, none};

        // The committed layout goes into a local and is not put back into state, so each round has
        // the new apps to place again.
        QBENCHMARK {
            const auto order = LayoutReconciliation::currentOrder(state, installed, none);
            const LaunchState committed = LayoutCommit::apply(state, order, isInstalled);
            const auto entries = DisplayedEntries::build(
                LayoutReconciliation::currentOrder(committed, installed, none), committed, visibility, std::nullopt);
            QVERIFY(!entries.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(BenchLayoutCommit)
#include "bench_LayoutCommit.moc"
