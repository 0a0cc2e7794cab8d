/*
 * Checks the actions behind the launcher's screens against a store, settings and a fake workspace
 * that records what would be opened. ActionsFixture lays out three loose apps and a folder, and a
 * LaunchActions object is then built over its parts. Calls on that object, or changes to the
 * settings, reach the store and come back through two list models: the presented entries and all
 * apps. The tests read those models by role name and watch their signals to see whether rows were
 * changed, moved or rebuilt.
 */
#include "AppRecordFixture.h"
#include "FakeWorkspace.h"
#include "LaunchActions.h"
#include "LaunchSettings.h"
#include "StoreFixture.h"
#include "UuidText.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Finds the role number by searching the role table for its name, then reads that role from each
// row as text. A name that is not in the table gives 0, which is Qt::DisplayRole, so a misspelt
// role shows up as wrong values and not as an error.
QStringList column(EntryListModel& model, const QByteArray& role)
{
    const int roleId = model.roleNames().key(role);
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.data(model.index(row), roleId).toString());
    return values;
}

// A store with three loose apps and a folder of two, over settings of the
// same temporary home.
struct ActionsFixture {
    ActionsFixture()
        : settings(store.defaults(), LoginItemService(store.paths(), u"/usr/bin/zelo-launch"_s))
    {
        // Switched off so that the lists hold just the four entries laid out below; the test of
        // this setting turns it on again.
        settings.setMostUsedFolder(false);
        const QList<LaunchItem> apps{appRecord(u"/Applications/Zed.app"_s), appRecord(u"/Applications/Alpha.app"_s),
                                     appRecord(u"/Applications/Mail.app"_s, u"com.example.mail"_s),
                                     appRecord(u"/Applications/Notes.app"_s), appRecord(u"/Applications/Books.app"_s)};
        LaunchState layout;
        folderID = QUuid::createUuid();
        layout.folders.insert(folderID, LaunchFolder{folderID, u"Reading"_s,
                                                     {u"/Applications/Notes.app"_s, u"/Applications/Books.app"_s}});
        // Display order: Zed, Alpha, the folder at row 2, Mail. The expected lists in the tests
        // below follow from it.
        layout.order = {LaunchState::Ref::app(u"/Applications/Zed.app"_s),
                        LaunchState::Ref::app(u"/Applications/Alpha.app"_s), LaunchState::Ref::folder(folderID),
                        LaunchState::Ref::app(u"/Applications/Mail.app"_s)};
        store.arrange(apps, layout);
        store.store().commit(layout.order);
    }

    // Members are built in the order declared, and settings takes its defaults and paths from
    // store, so store has to stay first.
    StoreFixture store;
    LaunchSettings settings;
    FakeWorkspace workspace;
    QUuid folderID;
};

} // namespace

class TestLaunchActions : public QObject {
    Q_OBJECT

private slots:
    void presentedFollowsSortSettings();
    void listsAskedForLateAreCurrent();
    void mostUsedSettingDrivesTheStore();
    void rowsUpdateInPlaceWhenIdsStay();
    void openOnlyInstalledApps();
    void folderOperations();
};

void TestLaunchActions::presentedFollowsSortSettings()
{
    ActionsFixture f;
    // Declared after the fixture, so it is destroyed before the store, settings and workspace it
    // was given.
    LaunchActions actions(f.store.store(), f.settings, f.workspace);
    // Read while the custom order applies, when row 2 is the folder; after sorting by name that
    // row is an app.
    const QString folder = actions.presented()->data(actions.presented()->index(2), EntryListModel::IdRole).toString();
    QCOMPARE(column(*actions.presented(), "name"), (QStringList{u"Zed"_s, u"Alpha"_s, u"Reading"_s, u"Mail"_s}));
    QCOMPARE(column(*actions.presented(), "kind"), (QStringList{u"app"_s, u"app"_s, u"folder"_s, u"app"_s}));
    QCOMPARE(actions.presented()->get(2).value(u"folderApps"_s).toList().size(), 2);
    QCOMPARE(folder, UuidText::format(f.folderID));

    // Sorting by name dissolves folders in the view: Books and Notes appear among the loose apps,
    // giving five rows instead of four.
    f.settings.setSortMode(SortMode::name);
    QCOMPARE(column(*actions.presented(), "name"),
             (QStringList{u"Alpha"_s, u"Books"_s, u"Mail"_s, u"Notes"_s, u"Zed"_s}));
    f.settings.setSortAscending(false);
    QCOMPARE(column(*actions.presented(), "name").first(), u"Zed"_s);
    // Every app in display order, folder contents included.
    QCOMPARE(column(*actions.allApps(), "name"),
             (QStringList{u"Zed"_s, u"Alpha"_s, u"Notes"_s, u"Books"_s, u"Mail"_s}));
}

// The lists are made when first asked for, from the store as it is then.
void TestLaunchActions::listsAskedForLateAreCurrent()
{
    ActionsFixture f;
    LaunchActions actions(f.store.store(), f.settings, f.workspace);
    // Neither list has been asked for yet, so no model exists that this rename could update; the
    // lists made below must pick it up from the store.
    actions.rename(u"/Applications/Alpha.app"_s, u"Alpha Pro"_s);
    f.settings.setSortMode(SortMode::name);
    QCOMPARE(column(*actions.allApps(), "name"),
             (QStringList{u"Zed"_s, u"Alpha Pro"_s, u"Notes"_s, u"Books"_s, u"Mail"_s}));
    QCOMPARE(column(*actions.presented(), "name").first(), u"Alpha Pro"_s);
}

void TestLaunchActions::mostUsedSettingDrivesTheStore()
{
    ActionsFixture f;
    // Set before the actions object is built, so its constructor has to pass the current value on.
    // Switching it off later tests that a change is passed on too.
    f.settings.setMostUsedFolder(true);
    LaunchActions actions(f.store.store(), f.settings, f.workspace);
    QVERIFY(f.store.store().showsMostUsed());
    f.settings.setMostUsedFolder(false);
    QVERIFY(!f.store.store().showsMostUsed());
    QVERIFY(!column(*actions.presented(), "entryId").contains(LaunchActions::mostUsedID()));
}

void TestLaunchActions::rowsUpdateInPlaceWhenIdsStay()
{
    ActionsFixture f;
    LaunchActions actions(f.store.store(), f.settings, f.workspace);
    // The call to presented() makes the list before the rename. Without it the spies would have no
    // existing rows to watch.
    QSignalSpy reset(actions.presented(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(actions.presented(), &QAbstractItemModel::dataChanged);
    actions.rename(u"/Applications/Alpha.app"_s, u"Alpha Pro"_s);
    QCOMPARE(reset.count(), 0);
    // The same ids in the same order mean that only data changed, reported in one signal. A reset
    // would make a view rebuild all its items.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(column(*actions.presented(), "name").at(1), u"Alpha Pro"_s);

    // One entry moving keeps the rows: the moved one slides to its place.
    QSignalSpy moved(actions.presented(), &QAbstractItemModel::rowsMoved);
    actions.move(u"/Applications/Mail.app"_s, 0);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(column(*actions.presented(), "name").first(), u"Mail"_s);
}

void TestLaunchActions::openOnlyInstalledApps()
{
    ActionsFixture f;
    LaunchActions actions(f.store.store(), f.settings, f.workspace);
    // Gone.app is not in the store and is skipped, while the installed apps around it still open
    // in the order given.
    actions.open({u"/Applications/Mail.app"_s, u"/Applications/Gone.app"_s, u"/Applications/Zed.app"_s});
    QCOMPARE(f.workspace.opened, (QStringList{u"/Applications/Mail.app"_s, u"/Applications/Zed.app"_s}));
}

void TestLaunchActions::folderOperations()
{
    ActionsFixture f;
    LaunchActions actions(f.store.store(), f.settings, f.workspace);
    const QString id = actions.createFolder({u"/Applications/Zed.app"_s, u"/Applications/Mail.app"_s}, {}, u"Work"_s);
    // The id is UUID text without braces: 32 hex digits and 4 hyphens. With braces it would be 38
    // characters.
    QCOMPARE(id.size(), 36);
    QCOMPARE(actions.folder(id).value(u"name"_s).toString(), u"Work"_s);
    actions.renameFolder(id, u"Play"_s);
    QCOMPARE(actions.folder(id).value(u"name"_s).toString(), u"Play"_s);
    actions.ungroup(id);
    QVERIFY(actions.folder(id).isEmpty());
    // With no installed app among the keys no folder is made, and the empty id tells the caller
    // so.
    QCOMPARE(actions.createFolder({u"/Applications/Gone.app"_s}), QString());
    // A folder id that is no UUID changes nothing.
    actions.ungroup(u"not a folder"_s);
    // Ungrouping Work put Zed and Mail back as loose entries, so with Alpha and the Reading folder
    // there are four again.
    QCOMPARE(actions.presented()->count(), 4);
    // The search ignores case: "ma" finds Mail.
    QCOMPARE(actions.search(u"ma"_s).first().toMap().value(u"key"_s).toString(), u"/Applications/Mail.app"_s);
}

QTEST_MAIN(TestLaunchActions)
#include "tst_LaunchActions.moc"
