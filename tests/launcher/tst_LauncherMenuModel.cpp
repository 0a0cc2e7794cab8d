/*
 * Drives the launcher's menu model without a window and checks both the items it lists and what
 * its commands do. Each test builds a fresh bench, passes a command name and an argument to
 * perform(), and reads the effect back from the settings, the launcher model, the layout text or
 * the log. The menu works on the same objects the bench holds, so a change made through one is
 * seen through the other. Work for the window controller or the application goes out through
 * callbacks, which here add a word to the log.
 */
#include "LaunchSettings.h"
#include "LauncherFixture.h"
#include "LauncherMenuModel.h"
#include "MenuText.h"

#include <QTest>

using namespace LayoutText;
using namespace std::chrono_literals;

// The launcher menu over a store with a folder, fresh settings and a log of
// what it asks the window controller and the application to do.
class LauncherMenuBench {
public:
    // The top level reads Notes, f1, Mail, with Chess and Maps inside f1, so it is out of
    // alphabetical order and has a folder to break up.
    LauncherFixture launcher{QStringLiteral("Mail Notes Chess Maps"), QStringLiteral("Notes f1 Mail"),
                             QStringLiteral("f1=Chess,Maps")};
    LaunchSettings settings{launcher.fixture.defaults(), LoginItemService(launcher.fixture.paths())};
    QStringList log;
    // What the restart callback answers. The callback reads it when it runs, so a test can still
    // change it once the bench is built.
    bool relaunches = true;
    // Keeps pointers to the model, the store and the settings, so it has to stay below them:
    // members are built from the top down and destroyed from the bottom up.
    LauncherMenuModel menu{{&launcher.model, &launcher.store(), &settings, [this] { log.append("settings"); },
                       [this] { log.append("hide"); }, [this] { log.append("updates"); },
                       [this] {
                           // Logged before the answer is given, so a restart that fails still
                           // leaves its entry.
                           log.append("restart");
                           return relaunches;
                       },
                       [this] { log.append("quit"); }}};

    // Tells whether the store's pending save has reached the disk.
    bool layoutFileExists() const { return QFile::exists(launcher.fixture.stateFile()); }
};

class TestLauncherMenuModel : public QObject {
    Q_OBJECT

private slots:
    void itemsFollowTheModelAndTheSettings()
    {
        LauncherMenuBench bench;
        QVERIFY(!menuText(bench.menu.items()).contains(QStringLiteral("Deselect All")));
        bench.launcher.model.setSelectedKeys({appKey("Mail")});
        bench.launcher.model.setEditing(true);
        bench.settings.setSortMode(SortMode::lastOpened);
        bench.settings.setSortAscending(false);
        // Read again after the changes, since the list taken above describes the state before
        // them.
        const QStringList lines = menuText(bench.menu.items());
        QCOMPARE(lines.at(1), QStringLiteral("Done Editing"));
        // Mode and direction carry a tick of their own, and the directions hang under the mode
        // that is in use.
        QVERIFY(lines.at(3).contains(QStringLiteral("✓Last Opened > Ascending | ✓Descending")));
        QVERIFY(lines.contains(QStringLiteral("Deselect All")));
    }

    void sortChoices()
    {
        LauncherMenuBench bench;
        // The command gives the direction and the argument the mode, so one call sets both.
        bench.menu.perform(QStringLiteral("sortDescending"), QStringLiteral("name"));
        QCOMPARE(bench.settings.sortMode(), SortMode::name);
        QVERIFY(!bench.settings.sortAscending());
        // Plain "sort" changes the mode alone: the descending order from the call above has to
        // survive it.
        bench.menu.perform(QStringLiteral("sort"), QStringLiteral("custom"));
        QCOMPARE(bench.settings.sortMode(), SortMode::custom);
        QVERIFY(!bench.settings.sortAscending());
        bench.menu.perform(QStringLiteral("sortAscending"), QStringLiteral("dateAdded"));
        QCOMPARE(bench.settings.sortMode(), SortMode::dateAdded);
        QVERIFY(bench.settings.sortAscending());
    }

    void editModeSelectionAndNavigation()
    {
        LauncherMenuBench bench;
        bench.menu.perform(QStringLiteral("toggleEditing"), {});
        QVERIFY(bench.launcher.model.isEditing());
        bench.menu.perform(QStringLiteral("toggleEditing"), {});
        QVERIFY(!bench.launcher.model.isEditing());
        bench.launcher.model.setSelectedKeys({appKey("Mail")});
        bench.menu.perform(QStringLiteral("deselectAll"), {});
        QVERIFY(bench.launcher.model.selectedKeys().isEmpty());
        bench.menu.perform(QStringLiteral("scroll"), QStringLiteral("vertical"));
        QCOMPARE(bench.settings.scroll(), ScrollStyle::vertical);
    }

    void rearrangeLeavesTheSortMode()
    {
        LauncherMenuBench bench;
        bench.settings.setSortMode(SortMode::name);
        bench.menu.perform(QStringLiteral("arrange"), QStringLiteral("name"));
        // The four apps now stand in one alphabetical row, Mail before Maps because i comes before
        // p, and f1 is gone from the text.
        QCOMPARE(bench.launcher.layout(), QStringLiteral("Chess Mail Maps Notes"));
        QCOMPARE(bench.settings.sortMode(), SortMode::name);
    }

    // The style's callback drops the window that shows the menu.
    void displayModeChangesAfterTheMenuIsDone()
    {
        LauncherMenuBench bench;
        int callbacks = 0;
        bench.settings.onStyleChange = [&] { ++callbacks; };
        bench.menu.perform(QStringLiteral("style"), QStringLiteral("window"));
        // perform() has returned and the style is still the old one. The change waits for the
        // event loop, which QTRY_COMPARE runs below; made at once, it would take the window away
        // while its menu is still handling the click.
        QCOMPARE(bench.settings.style(), PresentationStyle::fullScreen);
        QCOMPARE(callbacks, 0);
        QTRY_COMPARE(bench.settings.style(), PresentationStyle::window);
        QCOMPARE(callbacks, 1);
    }

    void settingsAndUpdates()
    {
        LauncherMenuBench bench;
        bench.menu.perform(QStringLiteral("settings"), {});
        bench.menu.perform(QStringLiteral("checkForUpdates"), {});
        // The log is not cleared between the two commands, so this fixes the order across both,
        // with the hide ahead of the update check.
        QCOMPARE(bench.log, QStringList({"settings", "hide", "updates"}));
    }

    void quitAndRestartWriteThePendingSave_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("relaunches");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("toast");

        QTest::newRow("quit") << "quit" << true << QStringList{"quit"} << "";
        QTest::newRow("restart") << "restart" << true << QStringList{"restart"} << "";
        // The restart is asked for once and not tried again; the user learns of the failure from
        // the toast.
        QTest::newRow("restart that cannot start the new copy")
            << "restart" << false << QStringList{"restart"} << "Zelo Launch could not be restarted.";
    }

    void quitAndRestartWriteThePendingSave()
    {
        QFETCH(QString, command);
        QFETCH(bool, relaunches);
        QFETCH(QStringList, calls);
        QFETCH(QString, toast);

        LauncherMenuBench bench;
        bench.relaunches = relaunches;
        bench.launcher.store().renameFolder(folderID("f1"), QStringLiteral("Games"));
        // The rename is only waiting to be saved at this point. Without this check the one after
        // the command could pass on a file that was there before.
        QVERIFY(!bench.layoutFileExists());
        bench.menu.perform(command, {});
        // Holds for the failed restart too: the save comes with the command, whatever the callback
        // answers.
        QVERIFY(bench.layoutFileExists());
        QCOMPARE(bench.log, calls);
        QCOMPARE(bench.launcher.model.toastText(), toast);
    }
};

QTEST_GUILESS_MAIN(TestLauncherMenuModel)
#include "tst_LauncherMenuModel.moc"
