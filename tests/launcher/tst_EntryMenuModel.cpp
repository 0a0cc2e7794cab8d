/*
 * Runs menu commands through EntryMenuModel and checks their effects on the launcher model, the
 * store, the workspace and the launcher's closing. Each test builds a fresh MenuBench, sets a
 * selection where it matters, then calls items() to read a menu or perform() with an entry and a
 * command name. Effects are read back from the layout text, the open dialog, the selection, the
 * toast, the fake workspace and the log. Dock commands finish later, so their results are waited
 * for.
 */
#include "EntryMenuModel.h"
#include "FakeWorkspace.h"
#include "LauncherFixture.h"
#include "MenuText.h"

#include <QTest>
#include <QThreadPool>

using namespace LayoutText;

// The menus over a layout "Mail Notes f1 Clock" with f1 = Chess, Maps, a
// workspace that records what it is asked and a log of closing and links.
class MenuBench {
public:
    LauncherFixture launcher{QStringLiteral("Mail Notes Chess Maps Tips"), QStringLiteral("Mail Notes f1 Tips"),
                             QStringLiteral("f1=Chess,Maps")};
    FakeWorkspace workspace;
    QThreadPool pool;
    QStringList log;
    // The menu keeps pointers to the members above and its callbacks write to log, so it is
    // declared last: it is built after them and destroyed before them. Closing adds "close" to the
    // log and an opened link adds its URL, which lets tests check the order of the two.
    EntryMenuModel menu{{&launcher.model, &launcher.store(), &workspace, launcher.fixture.paths(), &pool,
                    QStringLiteral("/System/"), [this] { log.append(QStringLiteral("close")); },
                    [this](const QUrl& url) { log.append(url.toString()); }}};

    // Names without an app in the layout, such as "Gone" in the tests, are put into the selection
    // as well, so that commands can be tested against stale keys.
    void select(const QString& names)
    {
        const QStringList list = keys(names);
        launcher.model.setSelectedKeys(QSet<QString>(list.cbegin(), list.cend()));
    }
};

class TestEntryMenuModel : public QObject {
    Q_OBJECT

private slots:
    void menuReadsTheStateWhenItOpens()
    {
        MenuBench bench;
        const LaunchEntry mail = bench.launcher.entry("Mail");
        QCOMPARE(menuText(bench.menu.items(mail, std::nullopt)).first(), QStringLiteral("Open"));
        // The same menu object must give the batch menu once the selection changes, so items() may
        // not keep an earlier result. Chess lies inside f1 and still counts as part of the
        // selection.
        bench.select("Mail Chess");
        QCOMPARE(menuText(bench.menu.items(mail, std::nullopt)).first(), QStringLiteral("Open 2 Apps"));
        QCOMPARE(menuText(bench.menu.items(bench.launcher.entry("Chess"), folderID("f1"))).first(),
                 QStringLiteral("Open 2 Apps"));
    }

    void openRecordsTheLaunchAndCloses()
    {
        MenuBench bench;
        bench.menu.perform(bench.launcher.entry("Notes"), QStringLiteral("open"));
        QCOMPARE(bench.workspace.opened, keys("Notes"));
        QCOMPARE(bench.log, QStringList{"close"});
        // Opening one app adds one launch to its usage history; the batch below opens Mail without
        // adding any.
        QCOMPARE(bench.launcher.store().usage().history().value(appKey("Notes")).size(), 1);

        bench.select("Mail Chess Gone");
        bench.menu.perform(bench.launcher.entry("Chess"), QStringLiteral("openSelected"));
        // The fake workspace keeps adding to its list, so Notes from the first command comes
        // first. Mail and Chess follow in display order, and Gone is skipped.
        QCOMPARE(bench.workspace.opened, keys("Notes Mail Chess"));
        QCOMPARE(bench.launcher.store().usage().history().value(appKey("Mail")).size(), 0);
        // The second "close" shows that a batch closes the launcher once, not once for every app
        // opened.
        QCOMPARE(bench.log, QStringList({"close", "close"}));
    }

    // (selection, entry, folder, command) -> (grid after, folders after, dialog, selection after, toast)
    void commands_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("selectedAfter");
        QTest::addColumn<QString>("toast");

        // Rows that expect this text check that the command leaves the layout as it was.
        const QString grid = QStringLiteral("Mail Notes f1(Chess,Maps) Tips");
        QTest::newRow("rename an app") << "" << "Mail" << "rename" << grid << "renameApp Mail" << "" << "";
        // Tips is selected and Mail is not, so hiding Mail must leave the selection alone.
        QTest::newRow("hide an app") << "Tips" << "Mail" << "hide" << "Notes f1(Chess,Maps) Tips" << "" << "Tips"
                                     << "Mail hidden. Show it again in Settings › Apps.";
        // Taking Chess out leaves Maps alone in f1, so the folder dissolves: Maps takes its place
        // and Chess follows it.
        QTest::newRow("remove from folder") << "" << "Chess" << "removeFromFolder" << "Mail Notes Maps Chess Tips" << ""
                                            << "" << "";
        // The command only opens the uninstall dialog; the app stays in the grid.
        QTest::newRow("move an app to the Trash") << "" << "Notes" << "moveToTrash" << grid << "uninstall Notes" << "" << "";
        QTest::newRow("open a folder") << "" << "f1" << "openFolder" << grid << "" << "" << "";
        QTest::newRow("rename a folder") << "" << "f1" << "renameFolder" << grid << "renameFolder f1" << "" << "";
        QTest::newRow("ungroup") << "" << "f1" << "ungroup" << "Mail Notes Chess Maps Tips" << "" << "" << "";
        // The folder takes Mail's slot, the first of the selected apps on display, and lists Mail
        // before Tips although the selection names Tips first. Gone is left out and the selection
        // is cleared.
        QTest::newRow("new folder from the selection, in display order")
            << "Tips Mail Gone" << "Tips" << "newFolderWithSelected" << "new(Mail,Tips) Notes f1(Chess,Maps)" << "" << ""
            << "";
        // Gone names no app, so the new folder would hold Tips alone. It dissolves, which leaves
        // the grid unchanged, but the selection is still cleared.
        QTest::newRow("a one-app folder dissolves at once")
            << "Tips Gone" << "Tips" << "newFolderWithSelected" << grid << "" << "" << "";
        // Unlike removal from a folder, hiding Chess keeps f1 as a folder with Maps alone. A batch
        // also shows no toast.
        QTest::newRow("hide the selection") << "Mail Chess" << "Mail" << "hideSelected" << "Notes f1(Maps) Tips" << "" << ""
                                            << "";
        // The selection stays while the dialog is open, and the dialog lists the apps in display
        // order.
        QTest::newRow("trash the selection") << "Tips Mail" << "Mail" << "trashSelected" << grid << "uninstall Mail Tips"
                                             << "Mail Tips" << "";
        QTest::newRow("deselect all") << "Tips Mail" << "Mail" << "deselectAll" << grid << "" << "" << "";
    }

    void commands()
    {
        QFETCH(QString, selected);
        QFETCH(QString, entry);
        QFETCH(QString, command);
        QFETCH(QString, grid);
        QFETCH(QString, dialog);
        QFETCH(QString, selectedAfter);
        QFETCH(QString, toast);

        MenuBench bench;
        bench.select(selected);
        bench.menu.perform(bench.launcher.entry(entry), command);

        QCOMPARE(bench.launcher.layout(), grid);
        QString shownDialog;
        // Each accessor gives null for another kind of dialog. The last branch takes whatever
        // remains as an uninstall, so a further kind of dialog would need its own branch before
        // it.
        if (const auto& open = bench.launcher.model.dialog()) {
            if (const auto* app = open->asRenameApp())
                shownDialog = QStringLiteral("renameApp ") + appName(app->key);
            else if (const auto* folder = open->asRenameFolder())
                shownDialog = QStringLiteral("renameFolder ") + folderLabel(folder->id);
            else
                shownDialog = QStringLiteral("uninstall ") + itemNames(open->asUninstall()->apps).join(QLatin1Char(' '));
        }
        QCOMPARE(shownDialog, dialog);
        QStringList selection = bench.launcher.model.selectedKeyList();
        // The selection is compared without regard to order, so both lists are sorted first.
        selection.sort();
        QStringList expectedSelection = keys(selectedAfter);
        expectedSelection.sort();
        QCOMPARE(selection, expectedSelection);
        QCOMPARE(bench.launcher.model.toastText(), toast);
        // None of the commands in the table closes the launcher or opens a link.
        QVERIFY(bench.log.isEmpty());
    }

    void openFolderAndEditApps()
    {
        MenuBench bench;
        bench.menu.perform(bench.launcher.entry("f1"), QStringLiteral("openFolder"));
        QCOMPARE(bench.launcher.model.openFolder(), folderID("f1"));
        bench.menu.perform(bench.launcher.entry("Mail"), QStringLiteral("editApps"));
        QVERIFY(bench.launcher.model.isEditing());
    }

    void shortcutsOpenAndRevealTheirLinks()
    {
        MenuBench bench;
        const QUrl file = QUrl::fromLocalFile(QStringLiteral("/home/u/notes.txt"));
        const LaunchEntry shortcut = LaunchEntry::shortcut({SearchShortcut::Kind::file, QStringLiteral("notes.txt"), file});
        bench.menu.perform(shortcut, QStringLiteral("openShortcut"));
        bench.menu.perform(shortcut, QStringLiteral("revealShortcut"));
        // The link is opened before the launcher closes. Revealing adds only a "close" here, since
        // it goes to the workspace, which receives a local path and not a URL.
        QCOMPARE(bench.log, QStringList({file.toString(), "close", "close"}));
        QCOMPARE(bench.workspace.revealed, QList<QStringList>{{file.toLocalFile()}});
    }

    void systemAppsAreNeverOfferedToTheTrash()
    {
        MenuBench bench;
        LaunchItem clock = app(QStringLiteral("Clock"));
        // The new path falls under the "/System/" prefix given to the menu. The command is sent
        // directly, without the menu, so perform() itself must refuse it.
        clock.url = QUrl::fromLocalFile(QStringLiteral("/System/Applications/Clock.app"));
        bench.menu.perform(LaunchEntry::app(clock), QStringLiteral("moveToTrash"));
        QVERIFY(!bench.launcher.model.dialog());
    }

    void addToDockWhereADockReadsTheList()
    {
        MenuBench bench;
        // The flag is set after the menu was built, so the menu must ask the workspace each time.
        bench.workspace.dock = true;
        QVERIFY(menuText(bench.menu.items(bench.launcher.entry("Mail"), std::nullopt)).contains("Add to Dock"));
        bench.menu.perform(bench.launcher.entry("Mail"), QStringLiteral("addToDock"));
        // The toast appears only when the dock work is done, so it is polled for; the restart
        // count is read after that.
        QTRY_COMPARE(bench.launcher.model.toastText(), QStringLiteral("Added Mail to the Dock"));
        QCOMPARE(bench.workspace.dockRestarts.load(), 1);
        bench.select("Mail Notes");
        bench.menu.perform(bench.launcher.entry("Mail"), QStringLiteral("addSelectedToDock"));
        QTRY_COMPARE(bench.launcher.model.toastText(), QStringLiteral("Added 2 apps to the Dock"));
        // Adding to the Dock keeps the selection, unlike making a folder or hiding.
        QCOMPARE(bench.launcher.model.selectedKeys().size(), 2);
    }

    void addToDockDoesNothingWithoutADock()
    {
        MenuBench bench;
        bench.menu.perform(bench.launcher.entry("Mail"), QStringLiteral("addToDock"));
        // To show that nothing happens, the test first lets any pool work finish, then runs the
        // event loop for 20 ms so that a result posted back would arrive before the checks.
        bench.pool.waitForDone();
        QTest::qWait(20);
        QCOMPARE(bench.workspace.dockRestarts.load(), 0);
        QVERIFY(bench.launcher.model.toastText().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEntryMenuModel)
#include "tst_EntryMenuModel.moc"
