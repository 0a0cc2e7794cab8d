/*
 * Checks the menus and the rules for showing a tray icon. The status menu is built from its item
 * list into a QMenu whose actions report commands to a callback, so triggering them yields the
 * list of commands sent. AppPresence gets two functions, one telling whether a tray exists and one
 * making the status item, and creates or drops the item as applyDockPolicy() is called.
 */
#include "AppMenus.h"
#include "AppPresence.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

using Command = AppMenus::Command;

namespace {

// Gives one text per action: a dash for a separator, else title, bar and shortcut, so a text that
// ends in the bar has no shortcut.
QStringList titles(const QMenu& menu)
{
    QStringList result;
    for (const QAction* action : menu.actions())
        result.append(action->isSeparator() ? u"-"_qs : action->text() + u'|' + action->shortcut().toString());
    return result;
}

} // namespace

class TestAppPresence : public QObject {
    Q_OBJECT

private slots:
    void theStatusMenuSendsItsCommands()
    {
        QList<Command> sent;
        auto menu = StatusItem::buildMenu(AppMenus::statusMenu(), [&](Command c) { sent.append(c); });
        QCOMPARE(titles(*menu), (QStringList{u"Open Zelo Launch|"_qs, u"Settings…|Ctrl+,"_qs,
                                             u"Check for Updates…|"_qs, u"-"_qs, u"Quit Zelo Launch|Ctrl+Q"_qs}));
        // The separator is triggered as well, and the five actions must send four commands.
        for (QAction* action : menu->actions())
            action->trigger();
        QCOMPARE(sent, (QList<Command>{Command::toggleLauncher, Command::openSettings, Command::checkForUpdates,
                                       Command::quit}));
    }

    void theMainAndDockMenus()
    {
        const QList<AppMenus::Submenu> main = AppMenus::mainMenu();
        QCOMPARE(main.size(), 2);
        QCOMPARE(main[0].items.size(), 7);
        QCOMPARE(main[0].items[5].command, Command::hide);
        QCOMPARE(main[0].items[5].shortcut, QKeySequence(u"Ctrl+H"_qs));
        QCOMPARE(QString::fromUtf8(main[1].title), u"Edit"_qs);
        QCOMPARE(main[1].items.last().shortcut, QKeySequence(QKeySequence::SelectAll));
        QCOMPARE(AppMenus::dockMenu().size(), 1);
        QCOMPARE(AppMenus::dockMenu()[0].command, Command::openSettings);
        QVERIFY(AppMenus::dockMenu()[0].shortcut.isEmpty());
    }

    void theStatusItemFollowsTheMenuBarSetting()
    {
        int made = 0;
        bool tray = true;
        AppPresence presence([&] { return tray; }, [&] {
            ++made;
            return std::make_unique<StatusItem>(QIcon(), [](Command) {});
        });
        presence.applyDockPolicy(false, true);
        // Repeating the same policy keeps the item, so made stays at 1; it reaches 2 once the item
        // was dropped and asked for again.
        presence.applyDockPolicy(false, true);
        QCOMPARE(made, 1);
        QVERIFY(presence.statusItem());
        QVERIFY(!presence.showsInTaskbar());

        presence.applyDockPolicy(true, false);
        QVERIFY(!presence.statusItem());
        QVERIFY(presence.showsInTaskbar());
        presence.applyDockPolicy(true, true);
        QCOMPARE(made, 2);

        // The function given to presence reads this by reference, so the change counts from the
        // next policy on.
        tray = false;
        presence.applyDockPolicy(true, false);
        presence.applyDockPolicy(true, true);
        QVERIFY(!presence.statusItem());
        QCOMPARE(made, 2);
    }
};

QTEST_MAIN(TestAppPresence)
#include "tst_AppPresence.moc"
