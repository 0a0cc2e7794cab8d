/*
 * Runs the drag self-test inside the test process and judges it by the lines it prints and the
 * state it leaves behind. SelfTestRun wires store, settings, model and coordinator together on one
 * fixture, puts a layout in place, then starts the self-test and moves the manual clock until the
 * finish callback arrives. The tests set up a run, call run() once, and then look at its lines,
 * its verdicts or the store and settings.
 */
#include "DragCoordinator.h"
#include "DragSelfTest.h"
#include "DragSelfTestLabels.h"
#include "LaunchModel.h"
#include "LaunchSettings.h"
#include "LayoutText.h"
#include "LoginItemService.h"
#include "StoreFixture.h"

#include <QFile>
#include <QTest>

using namespace LayoutText;
using namespace std::chrono_literals;

namespace {

// A file that cannot be opened gives a marker instead of empty bytes, so a comparison can tell a
// file that is absent from one that is empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The self-test over a store that does not persist (as the test variable
// makes it), on a manual clock, until it finishes.
struct SelfTestRun {
    // Members are built in the order they are declared, and the later ones are given the earlier
    // ones, so this order must stay.
    StoreFixture fixture{{DragSelfTest::variable}};
    LaunchSettings settings{fixture.defaults(), LoginItemService(fixture.paths())};
    LaunchModel model{fixture.scheduler()};
    DragCoordinator coordinator{model, fixture.store(), settings, fixture.scheduler()};
    QStringList lines;
    bool finished = false;

    explicit SelfTestRun(const QString& installed, const LaunchState& layout = {})
    {
        LaunchStore& store = fixture.arrange(apps(installed), layout);
        store.commit(store.currentOrder());
    }

    // The self-test gets callbacks that write into this object, so it must stay alive and in place
    // during the run. At most 2000 steps of 10 ms are taken, 20 s on the manual clock. A run that
    // hangs therefore ends with finished still false instead of blocking the test.
    void run(QSizeF screen = QSizeF(1440, 900))
    {
        DragSelfTest::run({fixture.store(), settings, model, coordinator, fixture.scheduler(), screen},
                          [this](const QString& line) { lines.append(line); }, [this] { finished = true; });
        for (int step = 0; step < 2000 && !finished; ++step)
            fixture.scheduler().advance(10ms);
    }

    // Leaves out the grid, after, debug and stopped lines, so verdicts can be counted apart from
    // them.
    QStringList verdicts() const
    {
        QStringList result;
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("TEST ")))
                result.append(line);
        }
        return result;
    }
};

const QString twelveApps = QStringLiteral("Atlas Books Chess Dict Echo Fonts Globe Home Ink Jot Keys Lens");

} // namespace

class TestDragSelfTest : public QObject {
    Q_OBJECT

private slots:
    // A full run prints the grid line, every verdict PASS in order, and the
    // after and debug lines.
    void fullRunPassesEveryCheck()
    {
        SelfTestRun run(twelveApps, state(twelveApps));
        run.run();
        QVERIFY(run.finished);
        // Twelve verdicts and the grid, after and debug lines.
        QCOMPARE(run.lines.size(), 15);
        QCOMPARE(run.lines.first(),
                 QStringLiteral("grid 7x3, first 10: [\"Atlas\", \"Books\", \"Chess\", \"Dict\", \"Echo\", \"Fonts\", "
                                "\"Globe\", \"Home\", \"Ink\", \"Jot\"]"));
        // Atlas starts at index 0. With seven columns, index 9 is the third place in the second
        // row, so the move does cross a row.
        QCOMPARE(run.lines.at(1), QStringLiteral("TEST reorder across rows: PASS (Atlas now at 9, expected 9)"));
        QVERIFY(run.lines.at(2).startsWith(QLatin1String("after: [\"Books\", \"Chess\"")));
        QCOMPARE(run.lines.at(3), QStringLiteral("debug: dragged at 1 target b at 4 slot4 is b merge b drag active"));
        const QStringList verdicts = run.verdicts();
        // Compared before the loop, because a failed QCOMPARE leaves the test and so keeps the
        // indexing below within range.
        QCOMPARE(verdicts.size(), dragSelfTestLabels.size());
        for (int i = 0; i < dragSelfTestLabels.size(); ++i)
            QVERIFY2(verdicts[i].startsWith(dragSelfTestLabels[i] + QStringLiteral(" PASS")), qPrintable(verdicts[i]));
    }

    // The run gives back what it changed: the sort settings, the store's
    // switches and its change callback; it writes no layout file and reports
    // none of its edits for syncing.
    void runRestoresWhatItChanged()
    {
        SelfTestRun run(twelveApps, state(twelveApps));
        LaunchStore& store = run.fixture.store();
        // Set before the run, so that values the self-test puts in for its own use would show up
        // afterwards.
        run.settings.setSortMode(SortMode::lastOpened);
        run.settings.setSortAscending(true);
        store.setShowsMostUsed(true);
        int reported = 0;
        // Has to stay silent during the run and still be installed after it; both are checked
        // below.
        store.onLocalChange = [&reported](const LaunchState&) { ++reported; };
        const QByteArray layoutFile = contents(run.fixture.stateFile());

        run.run();
        QCOMPARE(run.verdicts().size(), 12);
        QCOMPARE(run.settings.sortMode(), SortMode::lastOpened);
        QCOMPARE(run.settings.sortAscending(), true);
        QCOMPARE(store.showsMostUsed(), true);
        QCOMPARE(store.keepsForeignApps(), false);
        QCOMPARE(reported, 0);
        QVERIFY(store.onLocalChange);
        // Gives a delayed save time to come due and then forces out whatever is pending. Without
        // this, a write still waiting would escape the comparison.
        run.fixture.scheduler().advance(1s);
        store.flushPendingSave();
        QCOMPARE(contents(run.fixture.stateFile()), layoutFile);
    }

    // Small layouts end the run early, without reading past the entries; a
    // drag that makes no folder ends it after its verdict.
    void smallLayoutsEndEarly_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("folders");
        QTest::addColumn<int>("verdicts");
        QTest::addColumn<QString>("last");

        // Four entries stop after the first verdict, while five are enough for all twelve. The
        // folder row has six entries, so it passes that limit, but its drag makes no new folder
        // and the run ends at the third verdict.
        QTest::newRow("empty") << "" << "" << 0 << "stopped: the layout shows no entries";
        QTest::newRow("four entries") << "Atlas Books Chess Dict" << "" << 1
                                      << "stopped: the layout shows fewer than five entries";
        QTest::newRow("no folder made") << "Atlas Books Chess f1 f2 f3" << "f1=Dict,Echo; f2=Fonts,Globe; f3=Home,Ink"
                                        << 3 << "TEST folder created: FAIL";
        QTest::newRow("five apps") << "Atlas Books Chess Dict Echo" << "" << 12
                                   << "TEST local edits keep the other Mac's app: PASS";
    }
    void smallLayoutsEndEarly()
    {
        QFETCH(QString, order);
        QFETCH(QString, folders);
        QFETCH(int, verdicts);
        QFETCH(QString, last);

        // Apps inside folders must be installed too, though the order names only the folders. From
        // "f1=Dict,Echo" the part after the equals sign is taken and " Dict Echo" is appended.
        QString installed = order;
        for (const QString& definition : words(folders, QLatin1Char(';')))
            installed += QLatin1Char(' ') + definition.section(QLatin1Char('='), 1).replace(QLatin1Char(','), QLatin1Char(' '));
        SelfTestRun run(installed, state(order, folders));
        run.run();
        QVERIFY(run.finished);
        QCOMPARE(run.verdicts().size(), verdicts);
        QCOMPARE(run.lines.last(), last);
    }

    // Without a screen nothing runs and nothing is printed.
    void noScreenPrintsNothing()
    {
        SelfTestRun run(twelveApps, state(twelveApps));
        // A default QSizeF is invalid, with both sides at -1. The finish callback must come even
        // so, or a caller waiting for it would never go on.
        run.run(QSizeF());
        QVERIFY(run.finished);
        QVERIFY(run.lines.isEmpty());
    }

    void namesPrintAsQuotedList()
    {
        QCOMPARE(DragSelfTest::quoted({}), QStringLiteral("[]"));
        // Quotes and backslashes inside a name get a backslash in front, so a\b prints as "a\\b".
        // Brackets stay as they are, since the quotes already set them apart from the list's own.
        QCOMPARE(DragSelfTest::quoted({"Mail", "[Games]", "Say \"Hi\"", "a\\b"}),
                 QStringLiteral("[\"Mail\", \"[Games]\", \"Say \\\"Hi\\\"\", \"a\\\\b\"]"));
    }
};

QTEST_MAIN(TestDragSelfTest)
#include "tst_DragSelfTest.moc"
