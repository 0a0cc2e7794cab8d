/*
 * Plays keys, clicks, queries and setting changes against a launcher screen and checks what the
 * model, the workspace and the controller then hold. Most tests build a fresh Screen with a number
 * of apps, change state through its model or settings, call the screen as the views would, and
 * move time on by hand with advance, so delays are tested to the millisecond. The page and entry
 * list models are also tested alone, with signal spies showing which rows were kept, refilled or
 * announced. Functions ending in _data supply the rows for the test of the same name.
 */
#include "EntryCellState.h"
#include "PageListModel.h"
#include "ScreenHarness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The entries of apps named in a text, in its order.
QList<LaunchEntry> entries(const QString& names)
{
    // Equal names give equal entries on each call, so tests can build the same list again to
    // compare against instead of keeping a copy.
    QList<LaunchEntry> list;
    for (const LaunchItem& item : LayoutText::apps(names))
        list.append(LaunchEntry::app(item));
    return list;
}

} // namespace

// Opens some of the layers over the grid.
using Layers = std::function<void(LaunchModel&)>;
// A test data column stores its values in a QVariant, which needs the function type known to the
// meta-type system.
Q_DECLARE_METATYPE(Layers)

class TestLaunchScreen : public QObject {
    Q_OBJECT

private slots:
    void arrowKeys_data();
    void arrowKeys();
    void returnOpensTheSelectionOrTheFirstEntry();
    void keysGoToTheTopLayer_data();
    void keysGoToTheTopLayer();
    void returnWithoutSelectionCopiesTheAnswer();
    void copyPutsTheValueOnTheClipboardWithAToast();
    void selectionTurnsToItsPageOnlyWhenPaging();
    void backgroundClick_data();
    void backgroundClick();
    void pagesShrinkingPullThePageBack();
    void pageCountFollowsTheArea();
    void builtPages_data();
    void builtPages();
    void turningAPageKeepsThePagesThatStay();
    void aNewListFillsTheCurrentPageFirst_data();
    void aNewListFillsTheCurrentPageFirst();
    void queryResultsFillThePagesOutOfSightAfterAFrame();
    void aNewListKeepsTheRowsThatStay_data();
    void aNewListKeepsTheRowsThatStay();
    void changedRowsAnnounceOnlyTheirChangedRoles_data();
    void changedRowsAnnounceOnlyTheirChangedRoles();
    void queriesMakeAndDropNoPages();
    void folderAnchor();
    void clickPressesThenOpens();
    void clickIsIgnored_data();
    void clickIsIgnored();
    void commandClickAndSelection();
    void commandCommaOpensGeneralSettings();
    void cellState();
    void cellAnnouncesOnlyItsOwnChanges();
};

// The default grid is seven columns wide, so Down and Up move the index by 7 and Right and Left by
// 1. -1 stands for no selection.
void TestLaunchScreen::arrowKeys_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("right from none selects the first") << 20 << -1 << int(Qt::Key_Right) << 0;
    QTest::newRow("left from none selects the first") << 20 << -1 << int(Qt::Key_Left) << 0;
    QTest::newRow("down from none selects the first") << 20 << -1 << int(Qt::Key_Down) << 0;
    QTest::newRow("up from none selects the first") << 20 << -1 << int(Qt::Key_Up) << 0;
    // 6 is the last column of the first row and 7 the first column of the second: the rows are
    // walked as one line.
    QTest::newRow("right crosses a row") << 20 << 6 << int(Qt::Key_Right) << 7;
    QTest::newRow("right stops at the last") << 20 << 19 << int(Qt::Key_Right) << 19;
    QTest::newRow("left stops at the first") << 20 << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("down moves a row") << 20 << 3 << int(Qt::Key_Down) << 10;
    // 15 + 7 = 22 lies past the last of 20 entries, so the selection goes to 19 instead of staying
    // put.
    QTest::newRow("down clamps to the last") << 20 << 15 << int(Qt::Key_Down) << 19;
    // 3 - 7 = -4 is held at 0, so Up from the first row goes to its first entry.
    QTest::newRow("up clamps to the first") << 20 << 3 << int(Qt::Key_Up) << 0;
    QTest::newRow("right in an empty list selects nothing") << 0 << -1 << int(Qt::Key_Right) << -1;
    QTest::newRow("down in an empty list selects nothing") << 0 << -1 << int(Qt::Key_Down) << -1;
}

void TestLaunchScreen::arrowKeys()
{
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    Screen s(count);
    s.model().setKeyboardIndexOrNone(start);
    // An arrow counts as handled even when it moves nothing, as at either end or in an empty list.
    QVERIFY(s.screen->handleKey(key));
    QCOMPARE(s.model().keyboardIndexOrNone(), expected);
    // Letters are handed back unhandled, so that they can go elsewhere.
    QVERIFY(!s.screen->handleKey(Qt::Key_A));
}

// Each case needs its own Screen, because opening an entry also hides the launcher and would spoil
// the state for the next one.
void TestLaunchScreen::returnOpensTheSelectionOrTheFirstEntry()
{
    {
        Screen s(5);
        QVERIFY(s.screen->handleKey(Qt::Key_Return));
        QCOMPARE(s.workspace.opened, QStringList{s.key(0)});
        QVERIFY(!s.controller.isLauncherVisible());
    }
    {
        Screen s(5);
        s.model().setKeyboardIndex(3);
        s.screen->handleKey(Qt::Key_Return);
        QCOMPARE(s.workspace.opened, QStringList{s.key(3)});
    }
    {
        // With no entries Right leaves the selection at none and there is no first entry to fall
        // back on. Return is still taken, but opens nothing and leaves the launcher up.
        Screen s(0);
        s.screen->handleKey(Qt::Key_Right);
        QVERIFY(s.screen->handleKey(Qt::Key_Return));
        QVERIFY(s.workspace.opened.isEmpty());
        QVERIFY(s.controller.isLauncherVisible());
    }
}

// The rows that open two layers fix the precedence: a dialog is above the settings and above a
// folder, and the settings are above a folder.
void TestLaunchScreen::keysGoToTheTopLayer_data()
{
    QTest::addColumn<Layers>("open");
    QTest::addColumn<LaunchScreen::KeyLayer>("expected");

    // A layer is open as long as the model holds its value; nothing is called on the screen
    // itself, which has to follow the model.
    const auto folder = [](LaunchModel& model) { model.setOpenFolder(LayoutText::folderID(u"f1"_s)); };
    const auto settings = [](LaunchModel& model) { model.setSettingsTab(LaunchSettingsTab::general); };
    const auto dialog = [](LaunchModel& model) { model.setDialog(LaunchDialog::renameApp(u"/A.app"_s, u"A"_s)); };
    using Layer = LaunchScreen::KeyLayer;
    QTest::newRow("nothing open") << Layers([](LaunchModel&) {}) << Layer::Search;
    QTest::newRow("folder") << Layers(folder) << Layer::Folder;
    QTest::newRow("settings over a folder") << Layers([=](LaunchModel& m) { folder(m); settings(m); }) << Layer::Settings;
    QTest::newRow("dialog over a folder") << Layers([=](LaunchModel& m) { folder(m); dialog(m); }) << Layer::Dialog;
    QTest::newRow("dialog over the settings") << Layers([=](LaunchModel& m) { settings(m); dialog(m); }) << Layer::Dialog;
}

// The topmost open layer has the keys; the grid below it takes none of the
// arrows and Return, and closing the layers gives them back.
void TestLaunchScreen::keysGoToTheTopLayer()
{
    QFETCH(Layers, open);
    QFETCH(LaunchScreen::KeyLayer, expected);
    // The folder f1 is in the layout here, so the id that the rows open belongs to a real folder.
    Screen s(5, u"f1"_s, u"f1=Chess,Tips"_s);
    // The spy starts before the layers open, so it must stay empty in the row that opens nothing
    // and catch a change in the others.
    QSignalSpy changes(s.screen.get(), &LaunchScreen::keyLayerChanged);
    s.model().setKeyboardIndex(2);
    open(s.model());
    QCOMPARE(s.screen->keyLayer(), expected);
    QCOMPARE(changes.isEmpty(), expected == LaunchScreen::KeyLayer::Search);
    const bool gridHasKeys = expected == LaunchScreen::KeyLayer::Search;
    // Right goes first because Return opens an entry and hides the launcher. In the row with
    // nothing open the selection goes from 2 to 3 and Return then opens an entry; under a layer
    // both keys come back unhandled.
    QCOMPARE(s.screen->handleKey(Qt::Key_Right), gridHasKeys);
    QCOMPARE(s.screen->handleKey(Qt::Key_Return), gridHasKeys);
    QCOMPARE(s.workspace.opened.isEmpty(), !gridHasKeys);

    // All three are cleared whatever the row opened; clearing one that was not open does no harm
    // to the result.
    s.model().setDialog(std::nullopt);
    s.model().setSettingsTab(std::nullopt);
    s.model().setOpenFolder(std::nullopt);
    QCOMPARE(s.screen->keyLayer(), LaunchScreen::KeyLayer::Search);
}

void TestLaunchScreen::returnWithoutSelectionCopiesTheAnswer()
{
    Screen s(5);
    // 12*7+1 is 84 + 1, so the toast must name 85. The answer wins over opening the first entry as
    // long as nothing is selected.
    s.model().setQuery(u"12*7+1"_s);
    s.screen->handleKey(Qt::Key_Return);
    QCOMPARE(s.model().toastText(), u"Copied 85"_s);
    QVERIFY(s.workspace.opened.isEmpty());

    // With a selection the selected result opens instead.
    s.model().setQuery(u"App03"_s);
    // The index counts within the results of the query, not the whole grid: result 0 for App03 is
    // the app with key 3.
    s.model().setKeyboardIndex(0);
    s.screen->handleKey(Qt::Key_Return);
    QCOMPARE(s.workspace.opened, QStringList{s.key(3)});
}

void TestLaunchScreen::copyPutsTheValueOnTheClipboardWithAToast()
{
    Screen s(5);
    s.model().setQuery(u"2^10"_s);
    const auto& answer = s.search.answer();
    QVERIFY(answer);
    s.screen->copyAnswer();
    QCOMPARE(QGuiApplication::clipboard()->text(), answer->copyValue);
    QCOMPARE(s.model().toast(), std::optional(u"Copied "_s + answer->copyValue));
    // The toast lasts no longer than 2.4 seconds. It has to be gone here, or the last check could
    // not tell an old toast from a new one.
    s.advance(2400ms);
    QCOMPARE(s.model().toast(), std::nullopt);

    // Nothing to copy: the clipboard keeps what it had.
    s.model().setQuery(u"App01"_s);
    // App01 is a plain name and gives no answer, so copying must not raise a toast.
    s.screen->copyAnswer();
    QCOMPARE(s.model().toast(), std::nullopt);
}

// A page holds 35 entries, so index 34 is the last of page 0 and index 35 the first of page 1. One
// step right turns the page and one step left turns it back.
void TestLaunchScreen::selectionTurnsToItsPageOnlyWhenPaging()
{
    Screen s(80);
    s.model().setKeyboardIndex(34);
    QCOMPARE(s.model().page(), 0);
    s.screen->handleKey(Qt::Key_Right);
    QCOMPARE(s.model().page(), 1);
    s.screen->handleKey(Qt::Key_Left);
    QCOMPARE(s.model().page(), 0);

    s.settings.setScroll(ScrollStyle::vertical);
    // Index 70 would be on page 2 (70 / 35), but vertical scrolling has no pages to turn, so the
    // page stays at 0.
    s.model().setKeyboardIndex(70);
    QCOMPARE(s.model().page(), 0);
}

// One click does one thing, the first that applies: end edit mode, clear the selection, or hide a
// full screen launcher. The first row has all three to do, and keeps both its selection and its
// window.
void TestLaunchScreen::backgroundClick_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("editingAfter");
    QTest::addColumn<bool>("selectionAfter");
    QTest::addColumn<bool>("visibleAfter");
    QTest::newRow("edit mode only ends") << true << true << true << false << true << true;
    QTest::newRow("selection only clears") << false << true << true << false << false << true;
    QTest::newRow("full screen hides") << false << false << true << false << false << false;
    QTest::newRow("window stays") << false << false << false << false << false << true;
}

void TestLaunchScreen::backgroundClick()
{
    QFETCH(bool, editing);
    QFETCH(bool, selection);
    QFETCH(bool, fullScreen);
    Screen s(5);
    // The screen starts out in full screen. To get a window, the launcher is hidden, given time to
    // finish, switched to the other style and its window dropped, so that show has to make a new
    // one in that style.
    if (!fullScreen) {
        s.controller.hide();
        s.advance(1s);
        s.settings.setStyle(PresentationStyle::window);
        s.controller.dropWindow();
        s.controller.show();
    }
    s.model().setEditing(editing);
    if (selection)
        s.model().setSelectedKeys({s.key(1)});
    s.screen->backgroundTapped();
    // QTEST compares with the named column of the current row, so the three expected values need
    // no fetching.
    QTEST(s.model().isEditing(), "editingAfter");
    QTEST(!s.model().selectedKeys().isEmpty(), "selectionAfter");
    QTEST(s.controller.isLauncherVisible(), "visibleAfter");
}

// 80 entries at 35 a page fill two pages and put 10 on a third. The model's numbers are checked
// first, since the rest of the test depends on them.
void TestLaunchScreen::pagesShrinkingPullThePageBack()
{
    Screen s(80);
    QCOMPARE(s.model().pageCount(), 3);
    QCOMPARE(s.model().perPage(), 35);
    QCOMPARE(s.model().pageWidth(), 1440.0);
    s.model().setPage(2);
    // The results fit on one page, so page 2 no longer exists and the page has to come back to 0
    // by itself.
    s.model().setQuery(u"App0"_s);
    QCOMPARE(s.model().pageCount(), 1);
    QCOMPARE(s.model().page(), 0);

    s.model().setQuery(u"nothing matches this"_s);
    // Web search is turned off so that it can add no entry for a query that nothing matches.
    s.settings.setWebSearch(false);
    // The two counts differ on purpose for an empty list: the screen reports 0 pages, while the
    // model keeps one, so page 0 stays valid.
    QCOMPARE(s.screen->pageCount(), 0);
    QCOMPARE(s.model().pageCount(), 1);
    QCOMPARE(s.model().page(), 0);
}

// A window made anew in another style lays the same entries out in another
// area: the dots must hear of the new count.
void TestLaunchScreen::pageCountFollowsTheArea()
{
    Screen s(80);
    s.settings.setColumns(0);  // counts fitted to the area
    s.settings.setRows(0);
    const int fullScreenPages = s.screen->pageCount();
    QSignalSpy announced(s.screen.get(), &LaunchScreen::pageCountChanged);
    s.screen->setAreaSize(QSizeF(700, 500));
    // The smaller area has room for fewer cells, so the same 80 entries need more pages. The spy
    // was made after the column and row settings, so the one signal counted comes from the resize.
    QVERIFY(s.screen->pageCount() > fullScreenPages);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(s.model().pageCount(), s.screen->pageCount());

    s.screen->setAreaSize(QSizeF(701, 500));  // the same grid: nothing to announce
    QCOMPARE(announced.count(), 1);
}

// The built pages are the current one and those beside it, cut to the pages that exist. Page 2 of
// 5 gives 1, 2 and 3; page 4 would also want page 5, which is past the end, so only 3 and 4 are
// built.
void TestLaunchScreen::builtPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QList<int>>("built");
    QTest::newRow("first page and its neighbour") << 0 << 5 << QList<int>{0, 1};
    QTest::newRow("middle page and both neighbours") << 2 << 5 << QList<int>{1, 2, 3};
    QTest::newRow("last page and the one before") << 4 << 5 << QList<int>{3, 4};
    QTest::newRow("one page") << 0 << 1 << QList<int>{0};
    // The current page itself must exist for anything to be built here: 6 and its neighbours 5 and
    // 7 all lie beyond page 4.
    QTest::newRow("past the end: none") << 6 << 5 << QList<int>{};
    QTest::newRow("no entries") << 0 << 0 << QList<int>{};
}

void TestLaunchScreen::builtPages()
{
    QFETCH(int, page);
    QFETCH(int, pageCount);
    // Four entries a page and exactly enough names to fill every page, so each slice below is a
    // full one.
    const QList<LaunchEntry> apps = entries(Screen::names(pageCount * 4));
    PageListModel pages;
    pages.update(apps, 4, page);
    QTEST(pages.builtPages(), "built");
    for (int row = 0; row < pages.rowCount(); ++row) {
        const QModelIndex index = pages.index(row);
        // A row is not a page number: with page 2 current, row 0 holds page 1. Entries and first
        // index are therefore worked out from the page role.
        const int number = pages.data(index, PageListModel::PageRole).toInt();
        QCOMPARE(pages.data(index, PageListModel::FirstIndexRole).toInt(), number * 4);
        auto* list = pages.data(index, PageListModel::EntriesRole).value<EntryListModel*>();
        QCOMPARE(list->entries(), apps.mid(number * 4, 4));
    }
}

void TestLaunchScreen::turningAPageKeepsThePagesThatStay()
{
    const QList<LaunchEntry> apps = entries(Screen::names(30));
    PageListModel pages;
    // 30 entries at 5 a page make six pages. With page 1 current, rows 0 to 2 hold pages 0 to 2.
    pages.update(apps, 5, 1);
    auto listOf = [&pages](int row) {
        return pages.data(pages.index(row), PageListModel::EntriesRole).value<EntryListModel*>();
    };
    // The list models are remembered by address, since the point is that the same objects are
    // still in use after the turn and not just equal ones.
    EntryListModel* page0 = listOf(0);
    EntryListModel* page1 = listOf(1);
    EntryListModel* page2 = listOf(2);
    QSignalSpy resets(page2, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&pages, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&pages, &QAbstractItemModel::rowsRemoved);
    QSignalSpy cellsInserted(page0, &QAbstractItemModel::rowsInserted);
    pages.update(apps, 5, 2);
    QCOMPARE(pages.builtPages(), (QList<int>{1, 2, 3}));
    // The pages that stay move up one row and take their list models with them, so whatever is
    // bound to those lists is left alone.
    QCOMPARE(listOf(0), page1);
    QCOMPARE(listOf(1), page2);
    QCOMPARE(resets.count(), 0);
    // Page 0 went and page 3 came in its row: its cells were refilled, none made.
    QCOMPARE(listOf(2), page0);
    // Page 3 starts at 3 * 5 = 15. The list that held entries 0 to 4 now holds 15 to 19; both are
    // five long, so its rows can be rewritten without adding any.
    QCOMPARE(page0->entries(), apps.mid(15, 5));
    QCOMPARE(pages.data(pages.index(2), PageListModel::FirstIndexRole).toInt(), 15);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(cellsInserted.count(), 0);
}

// The first list always fills three pages. If the current page changes, the pages beside it wait;
// if it does not, there is nothing to show first and all are filled at once.
void TestLaunchScreen::aNewListFillsTheCurrentPageFirst_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("current");
    // The pages left for later, still holding the list before.
    QTest::addColumn<QList<int>>("deferred");
    // Three entries a page.
    QTest::newRow("all pages change") << u"A B C D E F G H I"_s << u"J K L M N O P Q R"_s << 1 << QList<int>{0, 2};
    // Pages 0 and 2 are put off although their entries are the same in both lists: what decides is
    // the change on the current page.
    QTest::newRow("the current page only") << u"A B C D E F G H I"_s << u"A B C J K L G H I"_s << 1
                                           << QList<int>{0, 2};
    // Page 1 holds D E F before and after, so pages 0 and 2 take their new entries straight away.
    QTest::newRow("current page as it was") << u"A B C D E F G H I"_s << u"J K L D E F M N O"_s << 1
                                            << QList<int>{};
    QTest::newRow("a list of one page") << u"A B C D E F G H I"_s << u"X Y"_s << 0 << QList<int>{};
}

void TestLaunchScreen::aNewListFillsTheCurrentPageFirst()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, current);
    QFETCH(QList<int>, deferred);
    PageListModel pages;
    // Page 1 is current in the first fill so that all three pages are built and hold the old list.
    pages.update(entries(before), 3, 1);
    pages.update(entries(after), 3, current, PageListModel::Fill::currentFirst);
    QCOMPARE(pages.hasDeferred(), !deferred.isEmpty());

    const auto check = [&pages](const QList<LaunchEntry>& list, const QList<int>& oldPages,
                                const QList<LaunchEntry>& old) {
        for (int row = 0; row < pages.rowCount(); ++row) {
            const QModelIndex index = pages.index(row);
            // Rows kept for later pages stay in the model unshown, and what they hold is not part
            // of the result.
            if (!pages.data(index, PageListModel::ShownRole).toBool())
                continue;
            const int number = pages.data(index, PageListModel::PageRole).toInt();
            auto* cells = pages.data(index, PageListModel::EntriesRole).value<EntryListModel*>();
            // A page still waiting has to show its slice of the old list, and the others theirs of
            // the new one. With no old pages given, every shown page must have the new list.
            QCOMPARE(cells->entries(), (oldPages.contains(number) ? old : list).mid(number * 3, 3));
        }
    };
    check(entries(after), deferred, entries(before));
    // The return value tells whether any page was waiting, so it is false in the rows that put
    // nothing off.
    QCOMPARE(pages.fillDeferred(), !deferred.isEmpty());
    QVERIFY(!pages.hasDeferred());
    check(entries(after), {}, {});
}

// The pages beside the current one take a query's results after the frame
// that shows the current page, or a moment later when no frame comes.
void TestLaunchScreen::queryResultsFillThePagesOutOfSightAfterAFrame()
{
    Screen s(200);
    s.model().setPage(1);
    PageListModel* pages = s.screen->pages();
    // Finds a page by its number among the shown rows. A page that is not shown gives an empty
    // list, which fails the comparison with its results.
    const auto cellsOf = [pages](int number) {
        for (int row = 0; row < pages->rowCount(); ++row) {
            const QModelIndex index = pages->index(row);
            if (pages->data(index, PageListModel::ShownRole).toBool()
                && pages->data(index, PageListModel::PageRole).toInt() == number)
                return pages->data(index, PageListModel::EntriesRole).value<EntryListModel*>()->entries();
        }
        return QList<LaunchEntry>();
    };
    const int perPage = s.screen->metrics().perPage();
    // Reads the entry list anew on each call, so it follows the query set last.
    const auto results = [&s, perPage](int page) { return s.screen->entryList().mid(page * perPage, perPage); };

    s.model().setQuery(u"App1"_s);  // App1, App10 ... App199: more than a page
    // The screen was on page 1, but the new query shows from page 0. That page is filled at once,
    // while page 1 still has its old entries.
    QCOMPARE(cellsOf(0), results(0));
    QVERIFY(pages->hasDeferred());
    QVERIFY(cellsOf(1) != results(1));
    // This stands in for the frame being shown: it fills the waiting pages without any time
    // passing.
    s.screen->fillDeferredPages();
    QCOMPARE(cellsOf(1), results(1));

    s.model().setQuery(u"App"_s);
    QVERIFY(pages->hasDeferred());
    // No frame comes this time, so the fallback has to do it. It runs 200 ms after the query:
    // still waiting at 199, done one later.
    s.advance(std::chrono::milliseconds(199));
    QVERIFY(pages->hasDeferred());
    s.advance(std::chrono::milliseconds(1));
    QVERIFY(!pages->hasDeferred());
    QCOMPARE(cellsOf(1), results(1));
}

// If enough entries stay, rows are moved, inserted and removed so that each entry keeps its own
// row. If most are new, the rows are overwritten in place and only the difference in length is
// added or removed.
void TestLaunchScreen::aNewListKeepsTheRowsThatStay_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Most rows change: the rows are rewritten where they stand.
    QTest::addColumn<bool>("rewritten");
    // The persistent index of A has to follow it from row 0 to row 3, while those of B, C and D
    // each go up by one.
    QTest::newRow("one moves forward") << u"A B C D E"_s << u"B C D A E"_s << false;
    QTest::newRow("two swap far apart") << u"A B C D E"_s << u"E B C D A"_s << false;
    QTest::newRow("narrowed") << u"A B C D E F"_s << u"B D F"_s << false;
    QTest::newRow("widened") << u"B D F"_s << u"A B C D E F"_s << false;
    QTest::newRow("narrowed and reordered") << u"A B C D E F G H"_s << u"B H C D G"_s << false;
    QTest::newRow("all new") << u"A B C D"_s << u"W X Y Z"_s << true;
    // Only B stays of the three new entries, so rows 0 to 2 are rewritten and rows 3 to 5 removed.
    QTest::newRow("most new, fewer rows") << u"A B C D E F"_s << u"X B Y"_s << true;
    QTest::newRow("most new, more rows") << u"A B"_s << u"W X Y Z"_s << true;
}

void TestLaunchScreen::aNewListKeepsTheRowsThatStay()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, rewritten);
    EntryListModel model;
    model.setEntries(entries(before));
    // The tester fails the test when the model's signals do not match its contents. It is attached
    // after the first fill, so that it watches the update under test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Persistent indexes follow rows through moves and turn invalid when their row is removed,
    // much as a view's delegates do; a reset would lose them all.
    QList<QPersistentModelIndex> rows;
    for (int row = 0; row < model.count(); ++row)
        rows.append(model.index(row));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    model.setEntries(entries(after));
    QCOMPARE(model.entries(), entries(after));
    QCOMPARE(resets.count(), 0);
    const QList<LaunchEntry> old = entries(before);
    for (int row = 0; row < rows.size(); ++row) {
        if (rewritten) {
            // Every row the new list still has keeps its place, and so its delegate.
            QCOMPARE(rows[row].isValid(), row < model.count());
            if (rows[row].isValid())
                QCOMPARE(rows[row].row(), row);
        } else {
            // Every entry that stays keeps its row, wherever that row went.
            const bool stays = model.indexOf(old[row].id()) >= 0;
            QCOMPARE(rows[row].isValid(), stays);
            if (stays)
                QCOMPARE(rows[row].data(EntryListModel::IdRole).toString(), old[row].id());
        }
    }
}

// A cell rebinds what its row's change announces: apps that take the place
// of other apps change their names and icons, never their kind or a
// folder's apps; a folder that gains an app changes only its apps.
void TestLaunchScreen::changedRowsAnnounceOnlyTheirChangedRoles_data()
{
    QTest::addColumn<QList<LaunchEntry>>("before");
    QTest::addColumn<QList<LaunchEntry>>("after");
    QTest::addColumn<QList<int>>("announced");
    QTest::addColumn<QList<int>>("silent");
    using Role = EntryListModel::Role;
    // Roles that have the same value for any two plain apps here, so replacing one app by another
    // must not announce them.
    const QList<int> kindAndFolder{Role::KindRole, Role::FolderAppsRole, Role::IsMostUsedRole, Role::ShortcutKindRole};
    QTest::newRow("other apps") << entries(u"A B C D"_s) << entries(u"W X Y Z"_s)
                                << QList<int>{Role::IdRole, Role::NameRole, Qt::DisplayRole, Role::KeyRole,
                                              Role::IconRole, Role::UrlRole}
                                << kindAndFolder;
    // The second app is copied and given another name, which leaves its id and icon as they were.
    // Only row 1 differs, and only in its name.
    QTest::newRow("a renamed app") << entries(u"A B"_s) << [] {
        QList<LaunchEntry> list = entries(u"A B"_s);
        LaunchItem renamed = *list[1].asApp();
        renamed.name = u"Bee"_s;
        list[1] = LaunchEntry::app(renamed);
        return list;
    }() << QList<int>{Role::NameRole, Qt::DisplayRole}
        << (kindAndFolder + QList<int>{Role::IdRole, Role::IconRole});
    // Both folder lists share this one id and name. A folder made for each would get its own
    // random id, and more than the apps would change.
    const LaunchFolder folder{QUuid::createUuid(), u"Work"_s, {}};
    const auto folderOf = [&folder](const QString& names) {
        QList<LaunchItem> apps = LayoutText::apps(names);
        return LaunchEntry::folder(folder, apps);
    };
    QTest::newRow("a folder's apps") << QList<LaunchEntry>{folderOf(u"A"_s)} << QList<LaunchEntry>{folderOf(u"A B"_s)}
                                     << QList<int>{Role::FolderAppsRole}
                                     << QList<int>{Role::IdRole, Role::KindRole, Role::NameRole, Role::IconRole};
    // The row turns from the app A into a folder that holds A, so its kind changes along with its
    // id.
    QTest::newRow("an app for a folder") << entries(u"A"_s) << QList<LaunchEntry>{folderOf(u"A"_s)}
                                         << QList<int>{Role::IdRole, Role::KindRole, Role::FolderAppsRole}
                                         << QList<int>{};
}

void TestLaunchScreen::changedRowsAnnounceOnlyTheirChangedRoles()
{
    QFETCH(QList<LaunchEntry>, before);
    QFETCH(QList<LaunchEntry>, after);
    QFETCH(QList<int>, announced);
    QFETCH(QList<int>, silent);
    EntryListModel model;
    model.setEntries(before);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setEntries(after));
    // One signal has to cover the whole change, even when all four rows get other apps.
    QCOMPARE(changed.count(), 1);
    // The third argument of dataChanged is the list of roles. In Qt an empty list means that all
    // may have changed, so the announced roles must be named one by one to pass.
    const auto roles = changed[0][2].value<QList<int>>();
    for (int role : announced)
        QVERIFY2(roles.contains(role), qPrintable(QString::number(role)));
    for (int role : silent)
        QVERIFY2(!roles.contains(role), qPrintable(QString::number(role)));
}

// Typing and clearing a query changes the number of pages: the page rows
// are kept for the pages to come, so no view remakes what stays.
void TestLaunchScreen::queriesMakeAndDropNoPages()
{
    Screen s(200);
    s.model().setPage(1);
    PageListModel* pages = s.screen->pages();
    // 200 entries at 35 a page make six pages, so page 1 has a neighbour on both sides and three
    // rows exist before the spies start.
    QCOMPARE(pages->builtPages(), (QList<int>{0, 1, 2}));
    QAbstractItemModelTester pagesTester(pages, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy pagesMade(pages, &QAbstractItemModel::rowsInserted);
    QSignalSpy pagesDropped(pages, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(pages, &QAbstractItemModel::modelReset);

    s.model().setQuery(u"App19"_s);  // App19 and App190 ... App199: one page
    // Eleven results fit on one page. The other two rows stay in the model but are not shown, so
    // builtPages leaves them out.
    QCOMPARE(pages->builtPages(), QList<int>{0});

    s.model().setQuery(QString());
    // The query took the screen to page 0 and clearing it does not restore page 1, so the page is
    // set again to need all three rows.
    s.model().setPage(1);
    QCOMPARE(pages->builtPages(), (QList<int>{0, 1, 2}));
    QCOMPARE(pagesMade.count(), 0);
    QCOMPARE(pagesDropped.count(), 0);
    QCOMPARE(resets.count(), 0);
    // A row kept for later is not shown, and only shown rows hold the list.
    for (int row = 0; row < pages->rowCount(); ++row) {
        const QModelIndex index = pages->index(row);
        const int number = pages->data(index, PageListModel::PageRole).toInt();
        QVERIFY(pages->data(index, PageListModel::ShownRole).toBool());
        auto* list = pages->data(index, PageListModel::EntriesRole).value<EntryListModel*>();
        QCOMPARE(list->entries(), s.screen->entryList().mid(number * 35, 35));
    }
}

void TestLaunchScreen::folderAnchor()
{
    // 40 apps then the folder: index 40 is slot 5 of page 1.
    Screen s(40, {}, u"f1=Chess,Tips"_s);
    // Folders are keyed by their UUID in upper case without braces, and the lookup is by that
    // exact text.
    const QString folder = LayoutText::folderID(u"f1"_s).toString(QUuid::WithoutBraces).toUpper();
    const int index = s.screen->entries()->indexOf(folder);
    QCOMPARE(index, 40);
    const GridMetrics& metrics = s.screen->metrics();
    const QPointF slot = metrics.slotCenter(5);
    // The anchor is a fraction of the 1440 by 900 screen. The folder is one page to the right of
    // the current page 0, so a full page width is added and x comes out above 1. The vertical part
    // starts from the slot's centre, below the top band, and is raised by half the label's height.
    const QPointF expected((slot.x() + 1440) / 1440,
                           (slot.y() + metrics.topBand() - metrics.labelHeight() / 2 + 6) / 900);
    QCOMPARE(s.screen->folderAnchor(folder), expected);

    // With no slot on a page to point at, the anchor falls back to the middle of the screen: in
    // vertical scrolling, for an unknown id and during this query.
    s.settings.setScroll(ScrollStyle::vertical);
    QCOMPARE(s.screen->folderAnchor(folder), QPointF(0.5, 0.5));
    s.settings.setScroll(ScrollStyle::pages);
    QCOMPARE(s.screen->folderAnchor(u"no such folder"_s), QPointF(0.5, 0.5));
    s.model().setQuery(u"Chess"_s);
    QCOMPARE(s.screen->folderAnchor(folder), QPointF(0.5, 0.5));
}

void TestLaunchScreen::clickPressesThenOpens()
{
    Screen s(5, u"f1"_s, u"f1=Chess,Tips"_s);
    s.advance(1s);
    // The arguments are the entry's id, the folder whose panel the cell is in (empty for the grid)
    // and whether Command was held.
    s.screen->tap(s.key(2), {}, false);
    QCOMPARE(s.screen->pressedID(), s.key(2));
    QVERIFY(s.workspace.opened.isEmpty());
    // The press lasts 90 ms: at 89 the cell is still pressed and nothing has opened, and the next
    // millisecond opens the app and hides the launcher.
    s.advance(89ms);
    QVERIFY(s.workspace.opened.isEmpty());
    s.advance(1ms);
    QVERIFY(s.screen->pressedID().isEmpty());
    QCOMPARE(s.workspace.opened, QStringList{s.key(2)});
    QVERIFY(!s.controller.isLauncherVisible());

    // A second click in the press opens nothing more; a hide in it cancels the click.
    s.controller.show();
    s.advance(1s);
    s.screen->tap(s.key(3), {}, false);
    s.advance(50ms);
    // The second click comes 50 ms into the first press. 40 ms later, 90 after the first click,
    // the app has opened once, so the second click neither restarted the wait nor added another.
    s.screen->tap(s.key(3), {}, false);
    s.advance(40ms);
    QCOMPARE(s.workspace.opened, (QStringList{s.key(2), s.key(3)}));
    s.controller.show();
    s.advance(1s);
    s.screen->tap(s.key(4), {}, false);
    // Hiding comes before the 90 ms are over. The wait of a second is far longer than the press,
    // so a click that was still pending would show up as a third opened app.
    s.controller.hide();
    s.advance(1s);
    QCOMPARE(s.workspace.opened.size(), 2);

    s.controller.show();
    const QString folder = LayoutText::folderID(u"f1"_s).toString(QUuid::WithoutBraces).toUpper();
    s.screen->tap(folder, {}, false);
    // A folder takes the same 90 ms press, but opens its panel in place and leaves the launcher
    // visible.
    s.advance(90ms);
    QCOMPARE(s.model().openFolderText(), folder);
    QVERIFY(s.controller.isLauncherVisible());

    // A cell of the folder panel opens its app.
    s.screen->tap(LayoutText::appKey(u"Tips"_s), folder, false);
    s.advance(90ms);
    QCOMPARE(s.workspace.opened.last(), LayoutText::appKey(u"Tips"_s));
}

void TestLaunchScreen::clickIsIgnored_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("edit mode") << u"editing"_s;
    QTest::newRow("option held") << u"option"_s;
    QTest::newRow("within 0.3 s of a drag's end") << u"drag ended"_s;
}

void TestLaunchScreen::clickIsIgnored()
{
    QFETCH(QString, state);
    Screen s(5);
    s.advance(1s);
    // Each state alone has to stop the click. The drag case is set exactly 300 ms back, which pins
    // the limit as still ignored.
    if (state == u"editing"_s)
        s.model().setEditing(true);
    else if (state == u"option"_s)
        s.model().setOptionHeld(true);
    else
        s.model().setLastDragEnd(s.layout.scheduler().now().addMSecs(-300));
    s.screen->tap(s.key(1), {}, false);
    // A second is well past the 90 ms press, so a click that was only delayed would have opened
    // its app by now.
    s.advance(1s);
    QVERIFY(s.workspace.opened.isEmpty());
    QVERIFY(s.screen->pressedID().isEmpty());
}

void TestLaunchScreen::commandClickAndSelection()
{
    Screen s(5, u"f1"_s, u"f1=Chess,Tips"_s);
    s.advance(1s);
    // A Command-click toggles an app in the selection: 1 goes in, 2 goes in, 1 comes out again,
    // which leaves 2.
    s.screen->tap(s.key(1), {}, true);
    s.screen->tap(s.key(2), {}, true);
    s.screen->tap(s.key(1), {}, true);
    QCOMPARE(s.model().selectedKeys(), QSet<QString>{s.key(2)});

    // A plain click with a selection only clears it.
    s.screen->tap(s.key(3), {}, false);
    s.advance(1s);
    QVERIFY(s.model().selectedKeys().isEmpty());
    QVERIFY(s.workspace.opened.isEmpty());

    // Command-click on a folder is a plain click.
    const QString folder = LayoutText::folderID(u"f1"_s).toString(QUuid::WithoutBraces).toUpper();
    s.screen->tap(folder, {}, true);
    s.advance(90ms);
    QCOMPARE(s.model().openFolderText(), folder);
}

void TestLaunchScreen::commandCommaOpensGeneralSettings()
{
    Screen s(5);
    QVERIFY(!s.screen->handleShortcut(Qt::Key_Comma, Qt::NoModifier));
    // The modifiers have to match exactly, so an added Shift makes it a different shortcut. On
    // macOS Qt reports the Command key as ControlModifier.
    QVERIFY(!s.screen->handleShortcut(Qt::Key_Comma, Qt::ControlModifier | Qt::ShiftModifier));
    QVERIFY(s.screen->handleShortcut(Qt::Key_Comma, Qt::ControlModifier));
    QCOMPARE(s.model().settingsTab(), LaunchSettingsTab::general);
    QVERIFY(s.screen->hasPanel());
}

void TestLaunchScreen::cellState()
{
    Screen s(5);
    // The cell is used without a view. Its properties are set by name, as bindings would set them,
    // and its answers come from the screen's model and settings.
    EntryCellState cell;
    cell.setProperty("entryID", s.key(1));
    cell.setProperty("kind", u"app"_s);
    cell.setProperty("bundleID", u"com.example.one"_s);
    cell.setProperty("index", 1);
    cell.setScreen(s.screen.get());

    s.model().setRunning({u"com.example.one"_s});
    QVERIFY(cell.isRunning());
    // The app is still running; the setting alone turns the mark off.
    s.settings.setShowRunning(false);
    QVERIFY(!cell.isRunning());

    s.model().setKeyboardIndex(1);
    QVERIFY(cell.isKeyboardSelected());
    // The keyboard index belongs to the grid. A cell in a folder can have the same index 1 and
    // must not light up for it.
    cell.setProperty("folderID", u"SOME-FOLDER"_s);
    QVERIFY(!cell.isKeyboardSelected());

    QVERIFY(!cell.isRemovable());
    // Holding Option is enough to make an app removable and set the cells jiggling, without edit
    // mode.
    s.model().setOptionHeld(true);
    QVERIFY(cell.isRemovable());
    // Apps under /System cannot be removed. The next path also has a System folder in it, but not
    // at its start, so it has to stay removable.
    cell.setProperty("entryID", u"/System/Applications/Clock.app"_s);
    QVERIFY(!cell.isRemovable());
    cell.setProperty("entryID", u"/Applications/System/Tool.app"_s);
    QVERIFY(cell.isRemovable());
    QVERIFY(cell.jiggles());
    // A folder gets no delete badge, even with Option held and a path that would allow it for an
    // app.
    cell.setProperty("kind", u"folder"_s);
    QVERIFY(!cell.isRemovable());
}

// Counts every notification a cell sends, by property.
struct CellNotifications {
    // Signal spies are QObjects and cannot be copied or moved, so the vector holds pointers to
    // them.
    std::vector<std::unique_ptr<QSignalSpy>> spies;

    explicit CellNotifications(EntryCellState& cell)
    {
        const QMetaObject* meta = cell.metaObject();
        // Starting at the offset leaves out the properties inherited from the base class. Each
        // property must have a notify signal for its spy to be valid.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            spies.push_back(std::make_unique<QSignalSpy>(&cell, meta->property(i).notifySignal()));
    }
    // Names come in the order in which the class declares its properties, not in the order sent,
    // and a signal sent several times is listed once.
    QStringList sent() const
    {
        QStringList names;
        for (const auto& spy : spies) {
            if (!spy->isEmpty())
                names.append(QString::fromLatin1(spy->signal()));
        }
        return names;
    }
    void clear()
    {
        for (const auto& spy : spies)
            spy->clear();
    }
};

void TestLaunchScreen::cellAnnouncesOnlyItsOwnChanges()
{
    Screen s(5);
    std::vector<std::unique_ptr<EntryCellState>> cells;
    for (int i = 0; i < 3; ++i) {
        auto cell = std::make_unique<EntryCellState>();
        cell->setProperty("entryID", s.key(i));
        cell->setProperty("kind", u"app"_s);
        cell->setProperty("index", i);
        cell->setScreen(s.screen.get());
        cells.push_back(std::move(cell));
    }
    // The first selection is made before the spies exist, so it does not count as a notification.
    s.model().setKeyboardIndex(0);
    std::vector<std::unique_ptr<CellNotifications>> notes;
    for (const auto& cell : cells)
        notes.push_back(std::make_unique<CellNotifications>(*cell));

    // A keyboard step: the cell left and the cell reached, nothing else.
    s.screen->handleKey(Qt::Key_Right);
    // The selection goes from index 0 to 1, so these two cells change their answer. The third was
    // unselected before and after and must stay quiet.
    QCOMPARE(notes[0]->sent(), QStringList{u"isKeyboardSelectedChanged()"_s});
    QCOMPARE(notes[1]->sent(), QStringList{u"isKeyboardSelectedChanged()"_s});
    QCOMPARE(notes[2]->sent(), QStringList());
    QVERIFY(!cells[0]->isKeyboardSelected());
    QVERIFY(cells[1]->isKeyboardSelected());

    // Edit mode changes every cell's jiggle and delete badge, and only those.
    for (const auto& note : notes)
        note->clear();
    // The lists are compared whole, so a notification for any other property would fail here. Edit
    // mode stays on for the selection that follows.
    s.model().setEditing(true);
    for (const auto& note : notes)
        QCOMPARE(note->sent(), (QStringList{u"isRemovableChanged()"_s, u"jigglesChanged()"_s}));

    // Selecting one app tells that app alone.
    for (const auto& note : notes)
        note->clear();
    s.model().setSelectedKeys({s.key(2)});
    QCOMPARE(notes[0]->sent(), QStringList());
    QCOMPARE(notes[2]->sent(), QStringList{u"isMultiSelectedChanged()"_s});
    QVERIFY(cells[2]->isMultiSelected());
}

// Starts a GUI application before the tests run, which the clipboard needs. The moc output is
// included after it because the test class is declared in this source and not in a header.
QTEST_MAIN(TestLaunchScreen)
#include "tst_LaunchScreen.moc"
