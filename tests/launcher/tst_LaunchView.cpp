#include "LaunchGlass.h"
#include "LaunchInputMonitor.h"
#include "MenuRows.h"
#include "ShownScreen.h"
#include "SwipeTracker.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <algorithm>
#include <functional>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelo_LauncherPlugin)
Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestLaunchView : public QObject {
    Q_OBJECT

private slots:
    void clickOpensTheAppOnce();
    void commandClickTogglesTheSelection();
    void badgesAreMadeWhenFirstShownAndGrowIn();
    void pageDotsShowTheCurrentPage();
    void aRowOfDotsWiderThanTheWindowMakesOnlyTheDotsInSight();
    void folderClickOpensItsPanel();
    void advancedTabIsHandedTheLayoutSync();
    void escapeWhileRecordingAShortcutEndsOnlyTheRecording();
    void iconSizeSliderFollowsThePointer();
    void scrollingGridLaysOutRows();
    void onlyShownCellsAreBuiltAndAskForIcons();
    void draggingAnAppOntoAnotherMakesAFolder();
    void renameFromTheCellsMenu();
    void menusOpenAgainAfterTheScriptEngineCollects_data();
    void menusOpenAgainAfterTheScriptEngineCollects();
};

namespace {

void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& found)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name && child->isVisible())
            found.append(child);
        collect(child, name, found);
    }
}

// Items of that name in the tree, shown or not.
QList<QQuickItem*> findAll(QQuickItem* item, const QString& name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name)
            found.append(child);
        found += findAll(child, name);
    }
    return found;
}

} // namespace

void TestLaunchView::clickOpensTheAppOnce()
{
    ShownScreen shown;
    QVERIFY(shown.ready());
    // Entry 0 is the folder, entry 3 is App02.
    QTest::mouseClick(&shown.view, Qt::LeftButton, {}, shown.cellCentre(3));
    QTest::mouseClick(&shown.view, Qt::LeftButton, {}, shown.cellCentre(3));
    QVERIFY(shown.s.workspace.opened.isEmpty());
    shown.s.advance(90ms);
    QCOMPARE(shown.s.workspace.opened, QStringList{shown.s.key(2)});
    QVERIFY(!shown.s.controller.isLauncherVisible());
    QVERIFY(shown.s.layout.store().usage().history().contains(shown.s.key(2)));
}

void TestLaunchView::commandClickTogglesTheSelection()
{
    ShownScreen shown;
    QVERIFY(shown.ready());
    QTest::mouseClick(&shown.view, Qt::LeftButton, Qt::ControlModifier, shown.cellCentre(2));
    QTest::mouseClick(&shown.view, Qt::LeftButton, Qt::ControlModifier, shown.cellCentre(4));
    QCOMPARE(shown.s.model().selectedKeys(), (QSet<QString>{shown.s.key(1), shown.s.key(3)}));
    QTest::mouseClick(&shown.view, Qt::LeftButton, Qt::ControlModifier, shown.cellCentre(2));
    QCOMPARE(shown.s.model().selectedKeys(), QSet<QString>{shown.s.key(3)});
    shown.s.advance(1s);
    QVERIFY(shown.s.workspace.opened.isEmpty());
}

// A cell's delete badge and selection mark are made when it first shows
// them, not with every cell, and grow in as they would had they been there.
void TestLaunchView::badgesAreMadeWhenFirstShownAndGrowIn()
{
    ShownScreen shown;
    QVERIFY(shown.ready());
    QQuickItem* root = shown.view.rootObject();
    QVERIFY(findAll(root, u"deleteBadge"_s).isEmpty());
    QVERIFY(findAll(root, u"selectionCheck"_s).isEmpty());

    shown.s.model().setEditing(true);
    const QList<QQuickItem*> badges = findAll(root, u"deleteBadge"_s);
    QVERIFY(!badges.isEmpty());
    QVERIFY(badges.first()->scale() < 0.5);
    QTRY_COMPARE(badges.first()->scale(), 1.0);
    shown.s.model().setEditing(false);
    QTRY_VERIFY(!badges.first()->isVisible());

    QTest::mouseClick(&shown.view, Qt::LeftButton, Qt::ControlModifier, shown.cellCentre(2));
    const QList<QQuickItem*> checks = findAll(root, u"selectionCheck"_s);
    QCOMPARE(checks.size(), 1);
    QTRY_COMPARE(checks.first()->scale(), 1.0);
}

void TestLaunchView::pageDotsShowTheCurrentPage()
{
    ShownScreen shown;
    QVERIFY(shown.ready());
    QCOMPARE(shown.s.screen->pageCount(), 2);
    // The dots' row is centred in the bottom band: two 7-point dots 10 points apart.
    const GridMetrics& metrics = shown.s.screen->metrics();
    const int y = int(900 - metrics.bottomBand() / 2);
    const QPoint first(720 - 8, y);
    const QPoint second(720 + 8, y);
    // The brightest pixel around a dot's centre.
    const auto brightness = [&shown](QPoint centre) {
        const QImage image = shown.view.grabWindow();
        int brightest = 0;
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx)
                brightest = std::max(brightest, qGray(image.pixel(centre + QPoint(dx, dy))));
        }
        return brightest;
    };
    QTRY_VERIFY(brightness(first) > brightness(second) + 60);
    QTest::mouseClick(&shown.view, Qt::LeftButton, {}, second);
    QCOMPARE(shown.s.model().page(), 1);
    QTRY_VERIFY(brightness(second) > brightness(first) + 60);
}

// Thousands of apps make more pages than dots fit across the window: the
// row stays centred, cut at both sides, and only the dots in sight are
// made; a key that changes the number of pages remakes none.
void TestLaunchView::aRowOfDotsWiderThanTheWindowMakesOnlyTheDotsInSight()
{
    ShownScreen shown(3500);
    QVERIFY(shown.ready());
    QCOMPARE(shown.s.screen->pageCount(), 101);  // a row of 101 × 17 − 10 = 1707 points
    const auto dots = [&shown] {
        QMap<int, QQuickItem*> made;
        QList<QQuickItem*> items{shown.view.rootObject()};
        while (!items.isEmpty()) {
            QQuickItem* item = items.takeLast();
            items += item->childItems();
            if (item->objectName().startsWith(u"pageDot"_s) && item->isVisible())
                made.insert(item->objectName().mid(7).toInt(), item);
        }
        return made;
    };
    const int inSight = 1440 / 17 + 2;
    QTRY_VERIFY(!dots().isEmpty());
    QVERIFY2(dots().size() <= inSight, qPrintable(QString::number(dots().size())));
    // Dot 50 of 0 ... 100 is the middle one, centred to the pixel.
    const auto centred = [](QQuickItem* dot) { return dot && std::abs(dot->mapToScene({3.5, 3.5}).x() - 720) <= 1; };
    QVERIFY(centred(dots().value(50)));

    // A query of fewer pages hides dots, and the Backspace shows the same again.
    const QList<QQuickItem*> before = dots().values();
    shown.s.model().setQuery(u"App1"_s);  // 1,111 apps: 32 pages, every dot in sight
    QTRY_COMPARE(dots().size(), 32);
    QCOMPARE(dots().firstKey(), 0);
    shown.s.model().setQuery(QString());
    QTRY_VERIFY(dots().contains(50));
    QVERIFY(centred(dots().value(50)));
    QCOMPARE(dots().values(), before);
}

void TestLaunchView::folderClickOpensItsPanel()
{
    ShownScreen shown;
    QVERIFY(shown.ready());
    QTest::mouseClick(&shown.view, Qt::LeftButton, {}, shown.cellCentre(0));
    shown.s.advance(90ms);
    QCOMPARE(shown.s.model().openFolderText(),
             LayoutText::folderID(u"f1"_s).toString(QUuid::WithoutBraces).toUpper());
    auto* panel = shown.view.rootObject()->findChild<QQuickItem*>(u"folderPanel"_s);
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    QVERIFY(shown.s.controller.isLauncherVisible());
    // Each of the panel's cells draws its own app.
    QList<QQuickItem*> titles;
    collect(panel, u"title"_s, titles);
    QStringList names;
    for (QQuickItem* title : titles)
        names.append(title->property("text").toString());
    QCOMPARE(names, (QStringList{u"Chess"_s, u"Tips"_s}));
}

void TestLaunchView::advancedTabIsHandedTheLayoutSync()
{
    ShownScreen shown;
    QVERIFY(shown.ready());
    shown.s.model().setSettingsTab(LaunchSettingsTab::advanced);
    QObject* tools = nullptr;
    QTRY_VERIFY((tools = shown.view.rootObject()->findChild<QObject*>(u"advancedTabModel"_s)));
    QCOMPARE(tools->property("sync").value<QObject*>(), &shown.sync);
}

void TestLaunchView::escapeWhileRecordingAShortcutEndsOnlyTheRecording()
{
    ShownScreen shown;
    QVERIFY(shown.ready());
    // The launcher's own keys, as the shown launcher watches them.
    SwipeTracker swipe(shown.s.layout.scheduler());
    LaunchInputMonitor keys(shown.s.model(), shown.s.settings, swipe, shown.s.track,
                            {[] { return true; }, [] { return false; }, [](bool) {}, [] {}});
    keys.install(&shown.view);
    shown.s.model().setSettingsTab(LaunchSettingsTab::general);
    const auto recordButton = [&shown] {
        QList<QQuickItem*> found;
        collect(shown.view.rootObject(), u"recordButton"_s, found);
        return found.value(0);
    };
    QTRY_VERIFY(recordButton());
    QQuickItem* record = recordButton();
    QTest::qWait(400);  // the panel's opening animation
    const QPointF centre = record->mapToScene(QPointF(record->width() / 2, record->height() / 2));
    QTest::mouseClick(&shown.view, Qt::LeftButton, {}, centre.toPoint());
    const QPointer<QObject> capture = record->parentItem()->parentItem()->property("capture").value<QObject*>();
    QVERIFY(capture->property("isRecording").toBool());

    QTest::keyClick(&shown.view, Qt::Key_Escape);
    QCOMPARE(shown.s.model().settingsTab(), LaunchSettingsTab::general);
    QVERIFY(capture && !capture->property("isRecording").toBool());
    QCOMPARE(shown.s.settings.shortcut(), LaunchSettings::defaultShortcut);

    // Not recording, Escape steps back as ever: the panel closes.
    QTest::keyClick(&shown.view, Qt::Key_Escape);
    QCOMPARE(shown.s.model().settingsTab(), std::nullopt);
}

void TestLaunchView::iconSizeSliderFollowsThePointer()
{
    ShownScreen shown;
    QVERIFY(shown.ready());
    shown.s.settings.setIconSize(148);
    shown.s.model().setSettingsTab(LaunchSettingsTab::interface);
    const auto findSlider = [&shown] {
        QList<QQuickItem*> found;
        collect(shown.view.rootObject(), u"iconSizeSlider"_s, found);
        return found.value(0);
    };
    QTRY_VERIFY(findSlider());
    QTest::qWait(500);  // the panel's opening animation
    QQuickItem* slider = findSlider();
    auto* handle = slider->property("handle").value<QQuickItem*>();
    const auto centre = [](QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); };
    // The size a point of the track stands for, as the slider lays it out.
    const auto sizeAt = [slider, handle](double sceneX) {
        const double left = slider->mapToScene(QPointF(slider->property("leftPadding").toDouble(), 0)).x();
        const double travel = slider->property("availableWidth").toDouble() - handle->width();
        return 64 + 96 * std::clamp((sceneX - left - handle->width() / 2) / travel, 0.0, 1.0);
    };

    // Taken at its knob and dragged left 40 px in steps of 2 px.
    QPointF pointer = centre(handle);
    QTest::mousePress(&shown.view, Qt::LeftButton, {}, pointer.toPoint());
    for (int step = 0; step < 20; ++step) {
        pointer.rx() -= 2;
        QTest::mouseMove(&shown.view, pointer.toPoint());
    }
    // Written as it moves, in steps of 4, the size under the pointer.
    const double size = shown.s.settings.gridIconSize();
    QVERIFY2(std::abs(size - sizeAt(pointer.x())) <= 2.01, qPrintable(u"%1 for %2"_s.arg(size).arg(sizeAt(pointer.x()))));
    QCOMPARE(std::fmod(size, 4.0), 0.0);
    QCOMPARE(shown.s.defaults.object(u"iconSize"_s).toDouble(), size);
    QTRY_VERIFY2(std::abs(centre(handle).x() - pointer.x()) <= 3,
                 qPrintable(u"knob at %1, pointer at %2"_s.arg(centre(handle).x()).arg(pointer.x())));
    QTest::mouseRelease(&shown.view, Qt::LeftButton, {}, pointer.toPoint());
    QCOMPARE(shown.s.settings.gridIconSize(), size);
}

void TestLaunchView::scrollingGridLaysOutRows()
{
    ShownScreen shown;
    shown.s.settings.setScroll(ScrollStyle::vertical);
    QVERIFY(shown.ready());
    // Where each shown icon stack is laid out (whatever the scale of a hovered
    // one), top to bottom and left to right; the pages' cells go as the grid's come.
    const auto corners = [&shown] {
        QList<QQuickItem*> stacks;
        collect(shown.view.rootObject(), u"iconStack"_s, stacks);
        QList<QPointF> found;
        for (QQuickItem* stack : stacks)
            found.append(stack->parentItem()->mapToScene(stack->position()));
        std::sort(found.begin(), found.end(),
                  [](QPointF a, QPointF b) { return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x()); });
        return found;
    };
    const GridMetrics& metrics = shown.s.screen->metrics();
    QCOMPARE(metrics.columns(), 7);
    // Six rows: five full ones and one of six entries, starting at the left like the rows above.
    QTRY_VERIFY(corners().size() == 41 && qFuzzyCompare(corners()[7].y() - corners()[0].y(), metrics.cellHeight() + 30));
    const QList<QPointF> laidOut = corners();
    QCOMPARE(laidOut[1].x() - laidOut[0].x(), metrics.cellWidth() + metrics.columnGap());
    QCOMPARE(laidOut[35].x(), laidOut[0].x());
    QCOMPARE(laidOut[40].y(), laidOut[35].y());
    QCOMPARE(laidOut[40].x(), laidOut[5].x());
}

// Over 200 apps: the cells of the pages built (the first and the next), no
// cells of the other style, and icons asked for by those cells only.
void TestLaunchView::onlyShownCellsAreBuiltAndAskForIcons()
{
    ShownScreen shown(200);
    QVERIFY(shown.ready());
    const auto cells = [&shown] { return int(findAll(shown.view.rootObject(), u"iconStack"_s).size()); };
    QTRY_COMPARE(cells(), 70);
    // 69 apps, and the two in the folder's tile.
    QTRY_COMPARE(shown.icons.images().size(), 71);
    QTest::qWait(100);
    QCOMPARE(shown.icons.images().size(), 71);

    // Scrolling: the rows in view and one more, of the seven columns.
    shown.s.settings.setScroll(ScrollStyle::vertical);
    QTRY_VERIFY(cells() > 0 && cells() <= 7 * 6);
}

void TestLaunchView::draggingAnAppOntoAnotherMakesAFolder()
{
    ShownScreen shown;
    QVERIFY(shown.ready());
    const QPoint from = shown.cellCentre(3);  // App02
    const QPoint to = shown.cellCentre(4);    // App03
    QTest::mousePress(&shown.view, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(&shown.view, from + (to - from) * step / 10);
        QTest::qWait(10);
    }
    QVERIFY(shown.s.model().isDragging());
    shown.s.advance(300ms);
    QCOMPARE(shown.s.model().mergeTargetText(), shown.s.key(3));
    QTest::mouseRelease(&shown.view, Qt::LeftButton, {}, to);
    QVERIFY(!shown.s.model().isDragging());
    bool merged = false;
    for (const LaunchEntry& entry : shown.s.layout.store().entries()) {
        if (const LaunchEntry::Folder* folder = entry.asFolder())
            merged = merged || LayoutText::itemNames(folder->items) == QStringList{u"App03"_s, u"App02"_s}
                     || LayoutText::itemNames(folder->items) == QStringList{u"App02"_s, u"App03"_s};
    }
    QVERIFY(merged);
}

void TestLaunchView::renameFromTheCellsMenu()
{
    ShownScreen shown;
    QVERIFY(shown.ready());
    QTest::mouseClick(&shown.view, Qt::RightButton, {}, shown.cellCentre(3));
    QObject* menu = shown.view.rootObject()->findChild<QObject*>(u"entryMenu"_s);
    QVERIFY(menu);
    QTRY_VERIFY(menu->property("opened").toBool());
    QCOMPARE(menu->property("entryID").toString(), shown.s.key(2));
    menu->setProperty("visible", false);
    // The menu's row acts through the menu model with the entry it opened for.
    shown.s.overlays->entryMenu()->performOn(shown.s.key(2), u"rename"_s);
    QTRY_VERIFY(shown.s.overlays->renameDialog()->isOpen());
    QTest::qWait(100);
    for (const char letter : {'P', 'o', 's', 't'})
        QTest::keyClick(&shown.view, letter);
    QTest::keyClick(&shown.view, Qt::Key_Return);
    QTRY_VERIFY(!shown.s.overlays->renameDialog()->isOpen());
    QList<QQuickItem*> titles;
    collect(shown.view.rootObject(), u"title"_s, titles);
    QVERIFY(std::any_of(titles.cbegin(), titles.cend(),
                        [](QQuickItem* title) { return title->property("text").toString() == u"Post"_s; }));
    QVERIFY(LayoutText::itemNames(shown.s.layout.store().allApps()).contains(u"Post"_s));
}

using MenuSteps = std::function<void(ShownScreen&)>;
Q_DECLARE_METATYPE(MenuSteps)

void TestLaunchView::menusOpenAgainAfterTheScriptEngineCollects_data()
{
    QTest::addColumn<MenuSteps>("steps");

    const auto openLauncherMenu = [](ShownScreen& shown) {
        auto* button = shown.view.rootObject()->findChild<QQuickItem*>(u"launcherMenuButton"_s);
        QVERIFY(button);
        QTest::mouseClick(&shown.view, Qt::LeftButton, {}, button->mapToScene(QPointF(9, 9)).toPoint());
        QTRY_VERIFY(shown.menu(u"launcherMenu"_s)->property("opened").toBool());
    };
    QTest::newRow("the search field's button, twice") << MenuSteps([openLauncherMenu](ShownScreen& shown) {
        openLauncherMenu(shown);
        QMetaObject::invokeMethod(shown.menu(u"launcherMenu"_s), "close");
        QTRY_VERIFY(!shown.menu(u"launcherMenu"_s)->property("visible").toBool());
        shown.collectGarbage();
        openLauncherMenu(shown);
    });
    QTest::newRow("a submenu's choice, then the background") << MenuSteps([openLauncherMenu](ShownScreen& shown) {
        openLauncherMenu(shown);
        shown.collectGarbage();
        QObject* menu = shown.menu(u"launcherMenu"_s);
        QQuickItem* navigationRow = shown.clickRow(menu, u"Navigation"_s);
        QVERIFY(navigationRow);
        auto* navigation = navigationRow->property("subMenu").value<QObject*>();
        QVERIFY(navigation);
        QTRY_VERIFY(navigation->property("opened").toBool());
        QVERIFY(shown.clickRow(navigation, u"Scrolling"_s));
        QTRY_COMPARE(shown.s.settings.scroll(), ScrollStyle::vertical);
        QTRY_VERIFY(!menu->property("visible").toBool());
        shown.collectGarbage();
        QTest::mouseClick(&shown.view, Qt::RightButton, {}, QPoint(30, 890));
        QTRY_VERIFY(menu->property("opened").toBool());
    });
    QTest::newRow("hiding an app, then the background") << MenuSteps([](ShownScreen& shown) {
        QTest::mouseClick(&shown.view, Qt::RightButton, {}, shown.cellCentre(3));
        QObject* entryMenu = shown.menu(u"entryMenu"_s);
        QTRY_VERIFY(entryMenu->property("opened").toBool());
        shown.collectGarbage();
        QVERIFY(shown.clickRow(entryMenu, u"Hide"_s));
        QTRY_VERIFY(LayoutText::itemNames(shown.s.layout.store().hiddenApps()).contains(u"App02"_s));
        QTRY_VERIFY(!entryMenu->property("visible").toBool());
        shown.collectGarbage();
        QTest::mouseClick(&shown.view, Qt::RightButton, {}, QPoint(30, 890));
        QTRY_VERIFY(shown.menu(u"launcherMenu"_s)->property("opened").toBool());
    });
}

// Menus are rebuilt each time they open; what they show must live as long
// as they show it, whenever the script engine collects.
void TestLaunchView::menusOpenAgainAfterTheScriptEngineCollects()
{
    QFETCH(MenuSteps, steps);
    ShownScreen shown;
    QVERIFY(shown.ready());
    steps(shown);
    if (QTest::currentTestFailed())
        return;
    QObject* open = shown.menu(u"launcherMenu"_s);
    shown.collectGarbage();
    // Every row of the menu still answers.
    QVERIFY(open->property("count").toInt() > 5);
    QVERIFY(shown.clickRow(open, u"Edit Apps"_s));
    QTRY_VERIFY(shown.s.model().isEditing());
}

QTEST_MAIN(TestLaunchView)
#include "tst_LaunchView.moc"
