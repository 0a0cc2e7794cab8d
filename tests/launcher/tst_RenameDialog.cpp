/*
 * Checks the rename dialog's logic without its view. The dialog watches the launcher model: a
 * rename request set there opens it and fills in title and text, and a request of another kind
 * closes it. commit() takes the edited text to the store, cancel() drops it, and both clear the
 * request from the model. The dialog needs its model and its store before a request arrives, so
 * each test sets them first.
 */
#include "LauncherFixture.h"
#include "RenameDialog.h"

#include <QSignalSpy>
#include <QTest>

using namespace LayoutText;

class TestRenameDialog : public QObject {
    Q_OBJECT

private slots:
    void openingLoadsTheRequest()
    {
        LauncherFixture launcher(QStringLiteral("Mail Notes"), QStringLiteral("Mail Notes"));
        RenameDialog dialog;
        dialog.setModel(&launcher.model);
        dialog.setStore(&launcher.store());
        QSignalSpy prepared(&dialog, &RenameDialog::prepared);
        QVERIFY(!dialog.isOpen());

        launcher.model.setDialog(LaunchDialog::renameApp(appKey("Mail"), QStringLiteral("Post")));
        QVERIFY(dialog.isOpen());
        QCOMPARE(dialog.title(), QStringLiteral("Rename “Post”"));
        QCOMPARE(dialog.text(), QStringLiteral("Post"));
        // One signal for each request loaded; the count goes up again below when a second request
        // replaces the first.
        QCOMPARE(prepared.size(), 1);

        // Text left over from the first request must not leak into the second, which arrives while
        // the dialog is still open.
        dialog.setText(QStringLiteral("typed"));
        // This layout has no folder f1, so the name "Work" can only come from the request itself.
        launcher.model.setDialog(LaunchDialog::renameFolder(folderID("f1"), QStringLiteral("Work")));
        QCOMPARE(dialog.text(), QStringLiteral("Work"));
        QCOMPARE(prepared.size(), 2);

        // The model still holds a dialog here, but not one for renaming, so being open depends on
        // the kind of request and not on there being one.
        launcher.model.setDialog(LaunchDialog::uninstall({app("Mail")}));
        QVERIFY(!dialog.isOpen());
    }

    // (request, text typed, how it closes) -> (folders and custom names after)
    void closing_data()
    {
        QTest::addColumn<bool>("forFolder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("commits");
        QTest::addColumn<QString>("expected");

        // The state that closing() sets up: the folder renamed to Work and Mail to Post. Rows that
        // must change nothing expect exactly this text.
        const QString before = QStringLiteral("f1 'Work'=Chess,Maps; Mail 'Post'");
        QTest::newRow("app: a new name") << false << "Letters" << true << "f1 'Work'=Chess,Maps; Mail 'Letters'";
        // Apps and folders differ on empty text: an app falls back to its own name and loses the
        // entry 'Post', while a folder keeps the name it has.
        QTest::newRow("app: empty restores its own name") << false << "" << true << "f1 'Work'=Chess,Maps";
        // The spaces and the tab are trimmed first, which leaves "Mail". That is the app's own
        // name, so no custom name is stored for it.
        QTest::newRow("app: its own name within spaces restores it") << false << "  Mail\t" << true
                                                                     << "f1 'Work'=Chess,Maps";
        QTest::newRow("app: cancelled") << false << "Letters" << false << before;
        QTest::newRow("folder: a new name") << true << " Games " << true << "f1 'Games'=Chess,Maps; Mail 'Post'";
        QTest::newRow("folder: empty keeps the name") << true << "" << true << before;
        QTest::newRow("folder: spaces keep the name") << true << "   " << true << before;
        QTest::newRow("folder: cancelled") << true << "Games" << false << before;
    }

    void closing()
    {
        QFETCH(bool, forFolder);
        QFETCH(QString, typed);
        QFETCH(bool, commits);
        QFETCH(QString, expected);

        LauncherFixture launcher(QStringLiteral("Mail Chess Maps"), QStringLiteral("Mail f1"), QStringLiteral("f1=Chess,Maps"));
        // These two renames have to match the text called before in closing_data().
        launcher.store().renameFolder(folderID("f1"), QStringLiteral("Work"));
        launcher.store().rename(appKey("Mail"), QStringLiteral("Post"));
        RenameDialog dialog;
        dialog.setModel(&launcher.model);
        dialog.setStore(&launcher.store());
        launcher.model.setDialog(forFolder ? LaunchDialog::renameFolder(folderID("f1"), QStringLiteral("Work"))
                                           : LaunchDialog::renameApp(appKey("Mail"), QStringLiteral("Post")));
        dialog.setText(typed);
        commits ? dialog.commit() : dialog.cancel();
        // Closing clears the request on both paths, also when the text changed nothing.
        QVERIFY(!launcher.model.dialog());
        QCOMPARE(launcher.folders(), expected);
    }

    // Return reaches both the field and the default button.
    void returnCommitsOnce()
    {
        LauncherFixture launcher(QStringLiteral("Mail"), QStringLiteral("Mail"));
        RenameDialog dialog;
        dialog.setModel(&launcher.model);
        dialog.setStore(&launcher.store());
        launcher.model.setDialog(LaunchDialog::renameApp(appKey("Mail"), QStringLiteral("Mail")));
        dialog.setText(QStringLiteral("Post"));
        int commits = 0;
        // Set after the dialog is open, so the count covers nothing but the commits below.
        launcher.store().onLocalChange = [&](const LaunchState&) { ++commits; };
        dialog.commit();
        // The first call has already cleared the request, so the second has nothing left to save
        // and the store reports no further change.
        dialog.commit();
        QCOMPARE(commits, 1);
        QCOMPARE(launcher.folders(), QStringLiteral("Mail 'Post'"));
    }
};

QTEST_GUILESS_MAIN(TestRenameDialog)
#include "tst_RenameDialog.moc"
