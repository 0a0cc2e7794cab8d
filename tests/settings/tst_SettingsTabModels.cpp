/*
 * Runs the models behind the Apps and Advanced tabs against a real store in a temporary home, with
 * fakes for the file panels and the window controller. A test queues the paths the chooser will
 * answer, calls a model method, and then compares the store's layout, the model's message and the
 * recorded calls. Folder changes and unhiding are checked as soon as the call returns. Imports and
 * exports finish later, so those tests set a spy on finished before the call and wait for it. The
 * model is declared after the fixture, so it is destroyed while the store and the fakes still
 * exist.
 */
#include "AdvancedTabModel.h"
#include "AppsTabModel.h"
#include "FakeFileChooser.h"
#include "FileContents.h"
#include "LaunchpadDatabaseFixture.h"
#include "LayoutText.h"
#include "StoreFixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the launcher's window controller around the file panels.
class FakeController : public QObject {
    Q_OBJECT
public:
    // Holds the calls in the order they came, so a test can check that every begin is followed by
    // its end.
    QStringList calls;
    Q_INVOKABLE void beginModalPanel() { calls.append(u"begin"_s); }
    Q_INVOKABLE void endModalPanel() { calls.append(u"end"_s); }
};

// Notes, Mail and Chess installed; Chess hidden.
struct TabsFixture {
    // The store is declared first and therefore destroyed last, after the chooser and the
    // controller.
    StoreFixture fixture;
    FakeFileChooser chooser;
    FakeController controller;

    TabsFixture()
    {
        LaunchStore& store = fixture.arrange(LayoutText::apps(u"Notes Mail Chess"_s),
                                             LayoutText::state(u"Notes Mail Chess"_s, {}, u"Chess"_s));
        store.setShowsMostUsed(false);
        // Commits the order as it stands, so that tests start from a settled layout and any later
        // difference comes from the model under test.
        store.commit(store.currentOrder());
    }
    LaunchStore& store() { return fixture.store(); }
};

// Turns each row into name|detail, with |- added when the row can be removed. A whole list can
// then be compared at once, and a failure prints readable text.
QStringList rowTexts(const QVariantList& rows)
{
    QStringList texts;
    for (const QVariant& row : rows) {
        const QVariantMap map = row.toMap();
        texts.append(map.value(u"name"_s).toString() + u"|"_s + map.value(u"detail"_s).toString()
                     + (map.value(u"removable"_s).toBool() ? u"|-"_s : QString()));
    }
    return texts;
}

// Reads the names through rowCount, index and data, the same way a view would, rather than through
// the store.
QStringList hiddenNames(HiddenAppsModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.data(model.index(row), HiddenAppsModel::NameRole).toString());
    return names;
}

} // namespace

class TestSettingsTabModels : public QObject {
    Q_OBJECT

private slots:
    void appsTabListsTheStandardAndAddedFolders();
    void cancelledFolderChoiceChangesNothing();
    void hiddenAppShownAgainReturnsToTheGrid();
    void launchpadImportReportsTheItems();
    void launchpadImportWithoutADatabase();
    void exportThenImportRoundTrips();
    void importOfAFileThatIsNoLayout();
    void cancelledExportKeepsTheMessage();
};

void TestSettingsTabModels::appsTabListsTheStandardAndAddedFolders()
{
    TabsFixture tabs;
    AppsTabModel model;
    model.setFileChooser(tabs.chooser);
    model.setStoreObject(&tabs.store());
    // The template argument makes the variant hold a plain QObject pointer instead of a pointer to
    // the fake's own class.
    model.setProperty("controller", QVariant::fromValue<QObject*>(&tabs.controller));
    const QString standard = u"Applications|Default location"_s;
    // The three standard folders share one text and none has the removal mark. The path check that
    // follows tells the last one apart as the Applications folder in the home.
    QCOMPARE(rowTexts(model.sources()), QStringList({standard, standard, standard}));
    QCOMPARE(model.sources().at(2).toMap().value(u"path"_s).toString(),
             tabs.fixture.paths().home + u"/Applications"_s);

    const QString added = TempHome::makeFolder(tabs.fixture.paths().home + u"/Work/Apps"_s);
    // One request uses up one answer, and a request with no answer left counts as cancelled. Later
    // tests rely on this.
    tabs.chooser.answers = {added};
    QSignalSpy changed(&model, &AppsTabModel::sourcesChanged);
    model.addFolder();
    QCOMPARE(tabs.chooser.requests, QStringList({u"folder:Add Folder"_s}));
    // The controller must hear begin before the panel opens and end after it closes, exactly once
    // for the one panel.
    QCOMPARE(tabs.controller.calls, QStringList({u"begin"_s, u"end"_s}));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(rowTexts(model.sources()).last(), u"Apps|Added by you|-"_s);
    QCOMPARE(tabs.store().state().sources, QStringList({added}));

    // Removing it rescans over the standard folders alone.
    model.removeSource(added);
    QCOMPARE(rowTexts(model.sources()), QStringList({standard, standard, standard}));
}

void TestSettingsTabModels::cancelledFolderChoiceChangesNothing()
{
    TabsFixture tabs;
    AppsTabModel model;
    model.setFileChooser(tabs.chooser);
    model.setStoreObject(&tabs.store());
    // No answer was queued, so the chooser cancels. The request count shows that the panel was
    // really asked for, and that the sources are empty because of the cancel and not because
    // nothing ran.
    model.addFolder();
    QCOMPARE(tabs.chooser.requests.size(), 1);
    QVERIFY(tabs.store().state().sources.isEmpty());
}

void TestSettingsTabModels::hiddenAppShownAgainReturnsToTheGrid()
{
    TabsFixture tabs;
    AppsTabModel model;
    model.setStoreObject(&tabs.store());
    HiddenAppsModel& hidden = *model.hiddenApps();
    QCOMPARE(hiddenNames(hidden), QStringList({u"Chess"_s}));
    // The icon address is the provider's name followed directly by the app's key.
    QCOMPARE(hidden.data(hidden.index(0), HiddenAppsModel::IconRole).toUrl().toString(),
             u"image://appicon"_s + LayoutText::appKey(u"Chess"_s));

    QSignalSpy count(&hidden, &HiddenAppsModel::countChanged);
    // The key is taken from the row before the call, because the row is gone afterwards. The count
    // goes from 1 to 0 and must be announced once.
    model.unhide(hidden.data(hidden.index(0), HiddenAppsModel::KeyRole).toString());
    QCOMPARE(hidden.count(), 0);
    QCOMPARE(count.size(), 1);
    QVERIFY(LayoutText::describe(tabs.store().entries()).contains(u"Chess"_s));
}

void TestSettingsTabModels::launchpadImportReportsTheItems()
{
    TabsFixture tabs;
    // The import is given no path, so the database has to lie in this folder of the fixture's
    // library. The folder must exist before the file is written.
    const QString dock = TempHome::makeFolder(tabs.fixture.paths().userLibrary + u"/Application Support/Dock"_s);
    // Two loose apps and a folder of three, one of them not on this machine.
    LaunchpadDatabaseFixture database;
    database.item(1, 1, 0, 0, u"ROOTPAGE"_s).item(2, 3, 1, 0);
    // The first number identifies an item and the third names the item that holds it. So 13, 14
    // and 15 belong to 12, which belongs to 11, the group called Games, while 10 and 20 sit beside
    // 11 under 2.
    database.item(10, 4, 2, 0).item(11, 2, 2, 1).item(12, 3, 11, 0).item(13, 4, 12, 0).item(14, 4, 12, 1);
    database.item(15, 4, 12, 2).item(20, 4, 2, 2);
    database.app(10, u"com.example.notes"_s).app(13, u"com.example.mail"_s).app(14, u"com.example.chess"_s);
    database.app(15, u"com.example.missing"_s).app(20, u"com.example.other"_s).group(11, u"Games"_s);
    QVERIFY(database.writeTo(dock + u"/launchpad.db"_s));

    AdvancedTabModel model;
    model.setStoreObject(&tabs.store());
    QSignalSpy finished(&model, &AdvancedTabModel::finished);
    model.importLaunchpad();
    // The model must be busy as soon as the call returns, before the event loop has run. The wait
    // below then runs the loop for up to five seconds until finished arrives, and by then the
    // model must be free again.
    QVERIFY(model.isBusy());
    QVERIFY(finished.wait(5000));
    QCOMPARE(model.message(), u"Imported 3 items."_s);
    QVERIFY(!model.isBusy());
}

void TestSettingsTabModels::launchpadImportWithoutADatabase()
{
    TabsFixture tabs;
    const QString before = LayoutText::describe(tabs.store().entries());
    AdvancedTabModel model;
    model.setStoreObject(&tabs.store());
    QSignalSpy finished(&model, &AdvancedTabModel::finished);
    model.importLaunchpad();
    // A failed import also emits finished; a caller that waits for it would otherwise hang. The
    // reason is in the message, and the layout stays as it was.
    QVERIFY(finished.wait(5000));
    QCOMPARE(model.message(), u"No Launchpad layout was found on this Mac."_s);
    QCOMPARE(LayoutText::describe(tabs.store().entries()), before);
}

void TestSettingsTabModels::exportThenImportRoundTrips()
{
    TabsFixture tabs;
    AdvancedTabModel model;
    model.setFileChooser(tabs.chooser);
    model.setStoreObject(&tabs.store());
    model.setProperty("controller", QVariant::fromValue<QObject*>(&tabs.controller));
    const QString file = tabs.fixture.paths().home + u"/Zelo Launch Layout.json"_s;
    const QString exported = LayoutText::describe(tabs.store().entries());

    QSignalSpy finished(&model, &AdvancedTabModel::finished);
    tabs.chooser.answers = {file};
    model.exportBackup();
    QVERIFY(finished.wait(5000));
    QCOMPARE(model.message(), u"Layout exported."_s);
    QCOMPARE(tabs.chooser.requests, QStringList({u"save:Zelo Launch Layout.json"_s}));
    QVERIFY(!FileContents::read(file).isEmpty());

    // The layout must really change before the import, or the final comparison would prove
    // nothing. Chess was hidden at export and is shown here, so the import also has to hide it
    // again.
    tabs.store().resetLayout();
    tabs.store().unhide(LayoutText::appKey(u"Chess"_s));
    QVERIFY(LayoutText::describe(tabs.store().entries()) != exported);

    tabs.chooser.answers = {file};
    model.importBackup();
    // The same spy serves both steps: wait looks for a new emission and does not count the one
    // from the export.
    QVERIFY(finished.wait(5000));
    QCOMPARE(model.message(), u"Layout imported."_s);
    QCOMPARE(LayoutText::describe(tabs.store().entries()), exported);
    QCOMPARE(tabs.controller.calls, QStringList({u"begin"_s, u"end"_s, u"begin"_s, u"end"_s}));
}

void TestSettingsTabModels::importOfAFileThatIsNoLayout()
{
    TabsFixture tabs;
    const QString before = LayoutText::describe(tabs.store().entries());
    const QString text = tabs.fixture.paths().home + u"/notes.json"_s;
    FileContents::write(text, "{\"hello\": 1}");
    AdvancedTabModel model;
    model.setFileChooser(tabs.chooser);
    model.setStoreObject(&tabs.store());
    QSignalSpy finished(&model, &AdvancedTabModel::finished);
    // The first file is valid JSON with the wrong content and the second does not exist. Both must
    // end in the same message and leave the layout alone.
    for (const QString& path : {text, tabs.fixture.paths().home + u"/absent.json"_s}) {
        tabs.chooser.answers = {path};
        model.importBackup();
        QVERIFY(finished.wait(5000));
        QCOMPARE(model.message(), u"That file isn't a Zelo Launch layout."_s);
        QCOMPARE(LayoutText::describe(tabs.store().entries()), before);
    }
}

void TestSettingsTabModels::cancelledExportKeepsTheMessage()
{
    TabsFixture tabs;
    AdvancedTabModel model;
    model.setFileChooser(tabs.chooser);
    model.setStoreObject(&tabs.store());
    // A folder cannot be written as a file: the system's reason is the message.
    tabs.chooser.answers = {tabs.fixture.paths().home};
    QSignalSpy finished(&model, &AdvancedTabModel::finished);
    model.exportBackup();
    QVERIFY(finished.wait(5000));
    const QString failure = model.message();
    QVERIFY(!failure.isEmpty() && failure != u"Layout exported."_s);

    // The only answer was used by the failed export, so both calls are cancelled. They start no
    // work, which is why nothing is waited for, and the earlier failure text must remain.
    model.exportBackup();  // cancelled
    model.importBackup();  // cancelled
    QVERIFY(!model.isBusy());
    QCOMPARE(model.message(), failure);
}

QTEST_GUILESS_MAIN(TestSettingsTabModels)
#include "tst_SettingsTabModels.moc"
