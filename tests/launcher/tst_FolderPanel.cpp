/*
 * Checks a folder panel against a launch model and a store: its grid size, what it shows while
 * open and while closing, and when a typed title is written back. A test builds a LauncherFixture
 * from short texts, hands the panel both the model and the store, then opens a folder through the
 * model. From there the model decides which folder is open, the store holds names and contents,
 * and the panel is read back or closed. Commits are counted by a callback on the store, installed
 * only after the folder is open so that the setup does not count.
 */
#include "FolderPanel.h"
#include "LauncherFixture.h"

#include <QTest>

using namespace LayoutText;

namespace {

using Close = std::function<void(FolderPanel&, LaunchModel&)>;

} // namespace

// Lets a test column hold the function type. The macro has to stand outside the unnamed namespace
// and ahead of the addColumn and QFETCH calls that use the type.
Q_DECLARE_METATYPE(Close)

class TestFolderPanel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with grid() by the _data suffix and runs grid() once per row, so the two
    // names must change together.
    void grid_data()
    {
        QTest::addColumn<int>("apps");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("height");

        // Grid area 1000 high, icons 96 with names (label 34): a row takes 154.
        QTest::newRow("one app") << 1 << 3 << 1 << 154.0;
        // One app and three apps both give three columns: a nearly empty folder does not shrink
        // the panel below that width.
        QTest::newRow("three apps") << 3 << 3 << 1 << 154.0;
        // Seven apps over six columns need a second row, so the height is 2 * 154 = 308.
        QTest::newRow("seven apps") << 7 << 6 << 2 << 308.0;
        // Forty apps over six columns make 7 rows, or 7 * 154 = 1078. That is over the limit of
        // 0.55 * 1000, so the height stops at 550 while rows() still reports all 7.
        QTest::newRow("forty apps scroll within 0.55 of the area") << 40 << 6 << 7 << 550.0;
    }

    void grid()
    {
        QFETCH(int, apps);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(double, height);
        QCOMPARE(FolderPanel::columns(apps), columns);
        QCOMPARE(FolderPanel::rows(apps), rows);
        QCOMPARE(FolderPanel::gridHeight(apps, 1000, 96, 34), height);
    }

    void panelFollowsTheOpenFolder()
    {
        LauncherFixture launcher(QStringLiteral("Chess Maps Tips"), QStringLiteral("f1 Tips"), QStringLiteral("f1=Chess,Maps"));
        launcher.store().renameFolder(folderID("f1"), QStringLiteral("Work"));
        FolderPanel panel;
        panel.setModel(&launcher.model);
        panel.setStore(&launcher.store());
        // Having a model and a store is not enough to open the panel; a folder must be open in the
        // model.
        QVERIFY(!panel.isOpen());

        launcher.model.setOpenFolder(folderID("f1"));
        QVERIFY(panel.isOpen());
        QCOMPARE(panel.name(), QStringLiteral("Work"));
        QCOMPARE(panel.appKeys(), keys("Chess Maps"));
        const QVariantList apps = panel.apps();
        QCOMPARE(apps.size(), 2);
        QCOMPARE(apps.at(1).toMap().value(QStringLiteral("key")).toString(), appKey("Maps"));
        QCOMPARE(apps.at(1).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Maps"));
        QCOMPARE(panel.columns(), 3);

        // The folder dissolves when it keeps one app: the panel is no longer shown.
        launcher.store().removeFromFolder(appKey("Maps"));
        // The test never clears the open folder itself: the change in the store has to be enough
        // to close the panel.
        QVERIFY(!panel.isOpen());
    }

    // Dragging an app out of a folder of two dissolves it and closes the
    // panel: while it leaves it still shows the folder's title and apps.
    void aClosingPanelKeepsWhatItShowed()
    {
        LauncherFixture launcher(QStringLiteral("Chess Maps Tips Mail"), QStringLiteral("f1 f2"),
                                 QStringLiteral("f1=Chess,Maps; f2=Tips,Mail"));
        launcher.store().renameFolder(folderID("f1"), QStringLiteral("Work"));
        FolderPanel panel;
        panel.setModel(&launcher.model);
        panel.setStore(&launcher.store());
        launcher.model.setOpenFolder(folderID("f1"));

        launcher.store().removeFromFolder(appKey("Maps"));
        // Removing Maps has already dissolved f1, so from here the title and both apps can no
        // longer be read from the store's current folder. The panel has to show what it
        // remembered.
        launcher.model.setOpenFolder(std::nullopt);
        QVERIFY(!panel.isOpen());
        QCOMPARE(panel.folderName(), QStringLiteral("Work"));
        QCOMPARE(panel.name(), QStringLiteral("Work"));
        QCOMPARE(panel.appKeys(), keys("Chess Maps"));
        QCOMPARE(panel.apps().size(), 2);

        // What was remembered must give way as soon as another folder opens, or f2 would appear
        // under f1's title and apps.
        launcher.model.setOpenFolder(folderID("f2"));
        QCOMPARE(panel.appKeys(), keys("Tips Mail"));
        QVERIFY(panel.name() != QStringLiteral("Work"));
    }

    // (text typed, how the panel goes away) -> (the folder's name after)
    void titleIsSavedWheneverThePanelGoes_data()
    {
        QTest::addColumn<QString>("typed");
        // The way of closing is itself test data, so one test body covers every path by which the
        // panel can go away.
        QTest::addColumn<Close>("close");
        QTest::addColumn<QString>("expected");

        // Return commits the title without closing the panel; the save must not depend on a close.
        const Close returnKey = [](FolderPanel& panel, LaunchModel&) { panel.commitName(); };
        const Close clickBeside = [](FolderPanel& panel, LaunchModel&) { panel.close(); };
        // Here the model changes without a call to the panel, so the panel has to notice and save
        // by itself.
        const Close escape = [](FolderPanel&, LaunchModel& model) { model.setOpenFolder(std::nullopt); };
        const Close hide = [](FolderPanel&, LaunchModel& model) { model.setPresented(false); };
        // aboutToQuit is a private signal, so it is raised by name through the meta-object. The
        // direct connection type runs it before invokeMethod returns, and the application does not
        // really quit, so the test can go on to read the store.
        const Close quit = [](FolderPanel&, LaunchModel&) { QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection); };
        // By the time the panel hears of this, the model already names f2. The typed title still
        // belongs to f1, the folder it was typed for.
        const Close otherFolder = [](FolderPanel&, LaunchModel& model) { model.setOpenFolder(folderID("f2")); };

        QTest::newRow("Return") << "Games" << returnKey << "Games";
        QTest::newRow("click beside") << "Games" << clickBeside << "Games";
        QTest::newRow("Escape") << "Games" << escape << "Games";
        QTest::newRow("launcher hides") << "Games" << hide << "Games";
        QTest::newRow("app quits") << "Games" << quit << "Games";
        QTest::newRow("another folder opens") << "Games" << otherFolder << "Games";
        QTest::newRow("spaces trimmed") << "  Games " << returnKey << "Games";
        QTest::newRow("only spaces keep the old name") << "   " << clickBeside << "Work";
        // A title that is blank once trimmed counts as no title, so the earlier name Work
        // survives.
        QTest::newRow("empty keeps the old name") << "" << escape << "Work";
    }

    void titleIsSavedWheneverThePanelGoes()
    {
        QFETCH(QString, typed);
        QFETCH(Close, close);
        QFETCH(QString, expected);

        LauncherFixture launcher(QStringLiteral("Chess Maps Tips Mail"), QStringLiteral("f1 f2"),
                                 QStringLiteral("f1=Chess,Maps; f2=Tips,Mail"));
        launcher.store().renameFolder(folderID("f1"), QStringLiteral("Work"));
        // The launcher must be presented first, otherwise setPresented(false) in the hide case
        // would change nothing and the panel would have nothing to react to.
        launcher.model.setPresented(true);
        FolderPanel panel;
        panel.setModel(&launcher.model);
        panel.setStore(&launcher.store());
        launcher.model.setOpenFolder(folderID("f1"));
        panel.setName(typed);
        close(panel, launcher.model);
        // Reads f1 by its id, whichever folder is open by now, so a title saved to f2 by mistake
        // would fail the last case.
        QCOMPARE(launcher.store().state().folders.value(folderID("f1")).name, expected);
    }

    void clickBesideClosesThePanel()
    {
        LauncherFixture launcher(QStringLiteral("Chess Maps"), QStringLiteral("f1"), QStringLiteral("f1=Chess,Maps"));
        FolderPanel panel;
        panel.setModel(&launcher.model);
        panel.setStore(&launcher.store());
        launcher.model.setOpenFolder(folderID("f1"));
        panel.close();
        QVERIFY(!launcher.model.openFolder());
        QVERIFY(!panel.isOpen());
    }

    void anUnchangedTitleCommitsNothing()
    {
        LauncherFixture launcher(QStringLiteral("Chess Maps"), QStringLiteral("f1"), QStringLiteral("f1=Chess,Maps"));
        FolderPanel panel;
        panel.setModel(&launcher.model);
        panel.setStore(&launcher.store());
        launcher.model.setOpenFolder(folderID("f1"));
        int commits = 0;
        launcher.store().onLocalChange = [&](const LaunchState&) { ++commits; };
        // Closing runs the same save as the title tests, but the name was not touched, so no
        // change may be reported.
        panel.close();
        QCOMPARE(commits, 0);
    }

    void mostUsedTitleIsReadOnly()
    {
        LauncherFixture launcher(QStringLiteral("Chess Maps Tips Mail Notes"), QStringLiteral("Chess Maps Tips Mail Notes"));
        // Four of the five apps get a launch, which gives the most used folder something to show;
        // Notes stays without one.
        for (const QString& key : keys("Chess Maps Tips Mail"))
            launcher.store().recordLaunch(key);
        launcher.store().setShowsMostUsed(true);
        FolderPanel panel;
        panel.setModel(&launcher.model);
        panel.setStore(&launcher.store());
        launcher.model.setOpenFolder(LaunchStore::mostUsedID);
        QVERIFY(panel.isOpen());
        QVERIFY(panel.isReadOnly());
        const QString name = panel.folderName();
        int commits = 0;
        launcher.store().onLocalChange = [&](const LaunchState&) { ++commits; };
        panel.setName(QStringLiteral("Favourites"));
        panel.close();
        QCOMPARE(commits, 0);
        // Opening the folder again shows that the typed text was not kept in the panel either.
        launcher.model.setOpenFolder(LaunchStore::mostUsedID);
        QCOMPARE(panel.folderName(), name);
    }
};

// Creates the QCoreApplication whose aboutToQuit signal the quit case raises.
QTEST_GUILESS_MAIN(TestFolderPanel)
#include "tst_FolderPanel.moc"
