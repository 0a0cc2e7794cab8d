// Keys, clicks and focus on the launcher's own window, as the application
// builds it: menus, dialogs and panels take what is meant for them, and
// nothing below them sees it.

#include "LauncherWindow.h"

#include <QtQml/qqmlextensionplugin.h>

#include <functional>

Q_IMPORT_QML_PLUGIN(Zelo_LauncherPlugin)
Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// 40 apps after the folder f1 (Chess, Tips): entry 0 is the folder, entry 3 App02.
struct Shown {
    LauncherWindow w{40, u"f1"_s, u"f1=Chess,Tips"_s};
};

// Opens a menu and answers it once its rows are in their places.
using OpenMenu = std::function<QObject*(LauncherWindow&)>;
// Opens a layer over the grid; false when it did not open.
using OpenLayer = std::function<bool(LauncherWindow&)>;
// Closes a menu some way.
using CloseMenu = std::function<void(LauncherWindow&)>;

// The named menu once it is open and its rows are in their places; null
// when it does not open.
QObject* openedMenu(LauncherWindow& w, const QString& name)
{
    QObject* menu = w.find(name);
    const bool opened = QTest::qWaitFor([menu] { return menu->property("opened").toBool(); });
    return opened && nextFrameDrawn(*w.window()) ? menu : nullptr;
}

QObject* openLauncherMenu(LauncherWindow& w)
{
    w.click(w.centreOf(w.find<QQuickItem>(u"launcherMenuButton"_s)));
    return openedMenu(w, u"launcherMenu"_s);
}

QObject* openEntryMenu(LauncherWindow& w)
{
    w.click(w.cellCentre(3), Qt::RightButton);
    return openedMenu(w, u"entryMenu"_s);
}

} // namespace

Q_DECLARE_METATYPE(OpenMenu)
Q_DECLARE_METATYPE(CloseMenu)
Q_DECLARE_METATYPE(OpenLayer)

class TestLauncherWindowKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("QT_QUICK_CONTROLS_STYLE", "Basic"); }
    void closingAMenuLeavesTheLauncher_data();
    void closingAMenuLeavesTheLauncher();
    void returnThatSavesANameOpensNothing_data();
    void returnThatSavesANameOpensNothing();
    void typingReachesOnlyTheTopLayer_data();
    void typingReachesOnlyTheTopLayer();
    void menusAreDarkWithRowsOfOneHeight();
};

void TestLauncherWindowKeys::closingAMenuLeavesTheLauncher_data()
{
    QTest::addColumn<OpenMenu>("open");
    QTest::addColumn<CloseMenu>("close");

    const CloseMenu escape = [](LauncherWindow& w) { w.press(Qt::Key_Escape); };
    // On the backdrop above the dots, and on another app's cell.
    const CloseMenu clickBackdrop = [](LauncherWindow& w) { w.click(QPoint(30, 890)); };
    const CloseMenu clickCell = [](LauncherWindow& w) { w.click(w.cellCentre(10)); };
    // A trigger hides the launcher and the next one shows it: the menu of the
    // last visit does not come back with it.
    const CloseMenu hideAndShow = [](LauncherWindow& w) {
        w.controller.hide(false);
        w.layout.scheduler().advance(1s);
        if (QTest::qWaitFor([&w] { return !w.controller.isLauncherVisible(); }))
            w.show();
    };

    QTest::newRow("launcher menu, Escape") << OpenMenu(openLauncherMenu) << escape;
    QTest::newRow("launcher menu, click on the backdrop") << OpenMenu(openLauncherMenu) << clickBackdrop;
    QTest::newRow("cell menu, Escape") << OpenMenu(openEntryMenu) << escape;
    QTest::newRow("cell menu, click on another cell") << OpenMenu(openEntryMenu) << clickCell;
    QTest::newRow("launcher menu, hide and show") << OpenMenu(openLauncherMenu) << hideAndShow;
    QTest::newRow("cell menu, hide and show") << OpenMenu(openEntryMenu) << hideAndShow;
}

// The first Escape, or a click beside the menu, closes the menu alone, and a
// hide takes it along; the keyboard is the search field's again, and the
// next Escapes step back as ever.
void TestLauncherWindowKeys::closingAMenuLeavesTheLauncher()
{
    QFETCH(OpenMenu, open);
    QFETCH(CloseMenu, close);
    Shown shown;
    LauncherWindow& w = shown.w;
    QVERIFY(w.show());
    QObject* menu = open(w);
    QVERIFY(menu);

    close(w);
    QTRY_VERIFY(!menu->property("visible").toBool());
    w.layout.scheduler().advance(1s);
    QVERIFY(w.controller.isLauncherVisible());
    QVERIFY(w.workspace.opened.isEmpty());
    QVERIFY(w.model().openFolderText().isEmpty());

    w.type(u"ma"_s);
    QCOMPARE(w.model().query(), u"ma"_s);
    w.press(Qt::Key_Escape);
    QCOMPARE(w.model().query(), QString());
    QVERIFY(w.controller.isLauncherVisible());
    w.press(Qt::Key_Escape);
    QVERIFY(!w.controller.isLauncherVisible());
}

void TestLauncherWindowKeys::returnThatSavesANameOpensNothing_data()
{
    QTest::addColumn<OpenMenu>("startRenaming");

    // The cell's menu, "Rename…": the card's field has the keyboard, the name selected.
    QTest::newRow("rename card") << OpenMenu([](LauncherWindow& w) -> QObject* {
        QObject* menu = openEntryMenu(w);
        QQuickItem* rename = menu ? menuRow(menu, u"Rename…"_s) : nullptr;
        if (!rename)
            return nullptr;
        w.click(w.centreOf(rename));
        auto* field = w.find<QQuickItem>(u"renameField"_s);
        return QTest::qWaitFor([field] { return field->hasActiveFocus(); }) ? field : nullptr;
    });
    // The open folder's title field, clicked into.
    QTest::newRow("folder title") << OpenMenu([](LauncherWindow& w) -> QObject* {
        w.click(w.cellCentre(0));
        w.layout.scheduler().advance(100ms);
        auto* field = w.find<QQuickItem>(u"folderTitleField"_s);
        if (!QTest::qWaitFor([field] { return field && field->isVisible() && field->opacity() == 1; }))
            return nullptr;
        QTest::qWait(400);  // the panel has grown to its place
        w.click(w.centreOf(field));
        w.press(Qt::Key_A, Qt::ControlModifier);
        return field->hasActiveFocus() ? field : nullptr;
    });
}

// Return in a name field saves the name; the grid below, whose selected
// app Return would otherwise open, never sees it.
void TestLauncherWindowKeys::returnThatSavesANameOpensNothing()
{
    QFETCH(OpenMenu, startRenaming);
    Shown shown;
    LauncherWindow& w = shown.w;
    QVERIFY(w.show());
    for (int step = 0; step < 6; ++step)
        w.press(Qt::Key_Right);
    QCOMPARE(w.model().keyboardIndex(), std::optional<int>(5));
    QVERIFY(startRenaming(w));
    w.type(u"Renamed"_s);
    w.press(Qt::Key_Return);
    w.layout.scheduler().advance(1s);

    QVERIFY(w.workspace.opened.isEmpty());
    QVERIFY(w.controller.isLauncherVisible());
    QVERIFY(!w.model().dialog());
    const QStringList names = LayoutText::itemNames(w.layout.store().allApps())
        + QStringList{w.layout.store().folder(LayoutText::folderID(u"f1"_s))->folder.name};
    QVERIFY2(names.contains(u"Renamed"_s), qPrintable(names.join(u", "_s)));
}

void TestLauncherWindowKeys::typingReachesOnlyTheTopLayer_data()
{
    QTest::addColumn<OpenLayer>("open");

    const auto openSettings = [](LauncherWindow& w) {
        w.press(Qt::Key_Comma, Qt::ControlModifier);
        w.layout.scheduler().advance(1s);
        return w.model().settingsTab().has_value();
    };
    QTest::newRow("settings panel") << OpenLayer(openSettings);
    // A file panel run from the settings takes the keyboard while it is up
    // and gives it back, where it was.
    QTest::newRow("settings panel, after a file panel run from it") << OpenLayer([openSettings](LauncherWindow& w) {
        if (!openSettings(w))
            return false;
        w.controller.beginModalPanel();
        {
            QWindow panel;
            panel.resize(400, 300);
            panel.show();
            panel.requestActivate();
            if (!QTest::qWaitForWindowActive(&panel))
                return false;
        }
        w.controller.endModalPanel();
        return QTest::qWaitForWindowActive(w.window()) && w.controller.isLauncherVisible();
    });
    QTest::newRow("open folder") << OpenLayer([](LauncherWindow& w) {
        w.click(w.cellCentre(0));
        w.layout.scheduler().advance(100ms);
        return w.model().openFolder().has_value();
    });
}

// While the settings panel or a folder is open, typed text and Return go
// nowhere (the search field and the grid lie beneath them); once they close
// the keyboard is the search's.
void TestLauncherWindowKeys::typingReachesOnlyTheTopLayer()
{
    QFETCH(OpenLayer, open);
    Shown shown;
    LauncherWindow& w = shown.w;
    QVERIFY(w.show());
    QVERIFY(open(w));

    w.type(u"xy"_s);
    w.press(Qt::Key_Return);
    QCOMPARE(w.model().query(), QString());
    QVERIFY(w.workspace.opened.isEmpty());
    w.press(Qt::Key_Escape);
    QVERIFY(!w.model().settingsTab());
    QVERIFY(!w.model().openFolder());
    QVERIFY(w.controller.isLauncherVisible());
    w.type(u"ma"_s);
    QCOMPARE(w.model().query(), u"ma"_s);
}

// The menus follow the launcher's dark look, and every row that is not a
// divider has the same height.
void TestLauncherWindowKeys::menusAreDarkWithRowsOfOneHeight()
{
    Shown shown;
    LauncherWindow& w = shown.w;
    QVERIFY(w.show());
    QObject* menu = openLauncherMenu(w);
    QVERIFY(menu);
    const QList<QQuickItem*> rows = menuRows(menu);
    QSet<qreal> heights;
    for (QQuickItem* row : rows) {
        if (!row->inherits("QQuickMenuSeparator"))
            heights.insert(row->height());
    }
    QCOMPARE(heights.size(), 1);

    // Beside the titles of the first and last rows, the menu's own fill.
    QTest::qWait(100);
    const QImage image = w.window()->grabWindow();
    for (QQuickItem* row : {rows.first(), rows.last()}) {
        const QPoint point = row->mapToScene(QPointF(row->width() - 4, row->height() / 2)).toPoint();
        QVERIFY2(qGray(image.pixel(point)) < 70, qPrintable(QColor(image.pixel(point)).name()));
    }
}

QTEST_MAIN(TestLauncherWindowKeys)
#include "tst_LauncherWindowKeys.moc"
