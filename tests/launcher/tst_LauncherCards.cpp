/*
 * Drives the launcher's QML cards, menus and panels with synthetic mouse and key events, then
 * checks what reached the model and the layout store. Before each test, init() builds a fresh
 * launcher fixture, settings, overlays and view, and cleanup() tears them down. The workspace and
 * thread pool are shared by all tests. Input goes through the real window, so a step that depends
 * on an opened menu, focus or a drawn frame has to wait for it first. The uninstall test works on
 * its own bench, host and view instead of the shared scene.
 */
#include "FakeWorkspace.h"
#include "LauncherFixture.h"
#include "LaunchOverlays.h"
#include "LaunchSettings.h"
#include "MenuRows.h"
#include "FileIconImageProvider.h"
#include "QmlLoadGuard.h"
#include "UninstallBench.h"
#include "UninstallSheetHost.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML module has to be imported into the executable by hand. Without this the
// "import Zelo.Launcher" lines in both scenes would not resolve.
Q_IMPORT_QML_PLUGIN(Zelo_LauncherPlugin)

using namespace LayoutText;

namespace {

// A stand-in cell that opens the entry menu on a secondary click, under the
// launcher's rename card and folder panel.
const QByteArray scene = R"(
import QtQuick
import Zelo.Launcher
Item {
    id: root
    width: 1000; height: 700
    required property LaunchOverlays overlays
    MouseArea {
        objectName: "backdrop"
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: (mouse) => launcherMenu.openAt(this, mouse.x, mouse.y)
    }
    LauncherMenu { id: launcherMenu; objectName: "launcherMenu"; menuModel: root.overlays.launcherMenu }
    Rectangle {
        objectName: "cell"
        x: 100; y: 100; width: 120; height: 120
        color: "gray"
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            onClicked: (mouse) => menu.openFor("/Applications/Mail.app", "", this, mouse.x, mouse.y)
        }
    }
    EntryMenu { id: menu; objectName: "entryMenu"; menuModel: root.overlays.entryMenu }
    FolderOverlay { panel: root.overlays.folderPanel; icon: 64 }
    DialogOverlay { dialog: root.overlays.renameDialog }
}
)";

// The Loader keeps an UninstallPanel alive only while the host has a sheet. The test can therefore
// take the presence or absence of the panel item as the sign that the sheet opened or closed.
const QByteArray uninstallScene = R"(
import QtQuick
import Zelo.Launcher
Item {
    width: 1000; height: 700
    required property UninstallSheetHost host
    Rectangle { anchors.fill: parent; color: "#33415c" }
    Loader {
        anchors.fill: parent
        active: parent.host.sheet !== null
        sourceComponent: UninstallPanel { sheet: host.sheet }
    }
}
)";

// Searches the whole tree below root by objectName and returns null when nothing matches. Most
// callers dereference the result at once, so the item must exist by then; the uninstall test also
// uses null to mean that the panel is gone.
QQuickItem* child(QQuickItem* root, const char* name)
{
    return root->findChild<QQuickItem*>(QString::fromLatin1(name));
}

// Gives the item's middle in scene coordinates, which is what the mouse helpers need as long as
// the root item fills the view from its origin. The cell at 100,100 with a size of 120 by 120
// gives 160,160.
QPoint centre(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

class TestLauncherCards : public QObject {
    Q_OBJECT

private:
    // The raw pointers are owned by the test object: init() fills them before each test function
    // and cleanup() deletes them after it.
    LauncherFixture* m_launcher = nullptr;
    // Lives as long as the test object, so the address handed to the overlays stays valid through
    // every init() and cleanup() pair. The same goes for the pool.
    FakeWorkspace m_workspace;
    QThreadPool m_pool;
    LaunchSettings* m_settings = nullptr;
    LaunchOverlays* m_overlays = nullptr;
    QQuickView* m_view = nullptr;

    QQuickItem* root() { return m_view->rootObject(); }

    // Clicks the row of the open menu with the given text.
    bool chooseMenuItem(QObject* menu, const QString& text)
    {
        // A menu that has just opened may not have its rows laid out yet. Waiting for a drawn
        // frame makes sure centre() reads the row's final position.
        if (!nextFrameDrawn(*m_view))
            return false;
        QQuickItem* row = menuRow(menu, text);
        if (row)
            QTest::mouseClick(m_view, Qt::LeftButton, {}, centre(row));
        // The pointer converts to bool, so a missing row is reported as false and fails the
        // caller's QVERIFY instead of crashing.
        return row;
    }

    void type(const QString& text)
    {
        // Sends one key click per character. toLatin1() yields 0 for anything outside Latin-1, so
        // use this for plain ASCII text only.
        for (QChar c : text)
            QTest::keyClick(m_view, c.toLatin1());
    }

    void grab(const QString& name)
    {
        // The variable's value is used as the directory for the pictures. When it is unset the
        // tests run without saving anything.
        if (qEnvironmentVariableIsSet("ZELO_TEST_GRABS"))
            m_view->grabWindow().save(qEnvironmentVariable("ZELO_TEST_GRABS") + QLatin1Char('/') + name + ".png");
    }

private slots:
    void initTestCase()
    {
        // The controls style is picked when Qt Quick Controls first loads, so it has to be set
        // here, ahead of the first engine made in init().
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    }

    void init()
    {
        // Starts with Mail on its own and Chess and Maps inside folder f1. The expected layout
        // strings in the tests are all changes to this state.
        m_launcher = new LauncherFixture(QStringLiteral("Mail Chess Maps"), QStringLiteral("Mail f1"),
                                         QStringLiteral("f1=Chess,Maps"));
        LaunchOverlays::Services services;
        services.model = &m_launcher->model;
        services.store = &m_launcher->store();
        services.workspace = &m_workspace;
        services.scheduler = &m_launcher->scheduler();
        services.pool = &m_pool;
        services.paths = m_launcher->fixture.paths();
        // The settings must exist before the overlays, which receive a pointer to them through the
        // services.
        m_settings = new LaunchSettings(m_launcher->fixture.defaults(), LoginItemService(services.paths));
        services.settings = m_settings;
        m_overlays = new LaunchOverlays(services);

        m_view = new QQuickView;
        // Installed before the scene is compiled, so warnings raised while it loads count too.
        failOnQmlLoadWarnings(*m_view->engine());
        QQmlComponent component(m_view->engine());
        component.setData(scene, QUrl(QStringLiteral("qrc:/scene.qml")));
        // The scene declares overlays as a required property, so it has to be supplied at
        // creation; setting it afterwards would be too late. A failed creation leaves root() null,
        // which the next check reports along with the component's errors.
        m_view->setContent(QUrl(), &component, component.createWithInitialProperties(
            {{"overlays", QVariant::fromValue(m_overlays)}}, m_view->engine()->rootContext()));
        QVERIFY2(root(), qPrintable(component.errorString()));
        m_view->resize(1000, 700);
        m_view->show();
        // Events sent before the window is exposed could be lost, so no test starts until it is on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
    }

    void cleanup()
    {
        // Deletes in the reverse order of creation. The view goes first because its bindings read
        // the overlays, and the overlays go before the settings and the launcher whose addresses
        // they were given.
        delete m_view;
        delete m_overlays;
        delete m_settings;
        delete m_launcher;
    }

    void renameFromTheContextMenu()
    {
        // The cell is declared after the backdrop and so lies above it: a right click at its
        // centre opens the entry menu, not the launcher menu.
        QTest::mouseClick(m_view, Qt::RightButton, {}, centre(child(root(), "cell")));
        QObject* menu = root()->findChild<QObject*>(QStringLiteral("entryMenu"));
        QTRY_VERIFY(menu->property("opened").toBool());
        grab(QStringLiteral("entry-menu"));
        QVERIFY(chooseMenuItem(menu, QStringLiteral("Rename…")));
        QTRY_VERIFY(m_launcher->model.dialog().has_value());
        QQuickItem* field = child(root(), "renameField");
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(field->property("text").toString(), QStringLiteral("Mail"));
        grab(QStringLiteral("rename-card"));

        // Selects the old name so that the typed text replaces it. Otherwise "Post" would be added
        // to "Mail".
        QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("Post"));
        QTest::keyClick(m_view, Qt::Key_Return);
        // Checked without waiting, so Return has to commit and close the card within the key event
        // itself.
        QVERIFY(!m_launcher->model.dialog());
        // A renamed app shows up in the layout text with its new name in quotes, while the key
        // "Mail" stays. The untouched folder comes out as before.
        QCOMPARE(m_launcher->folders(), QStringLiteral("f1=Chess,Maps; Mail 'Post'"));
        QCOMPARE(itemNames(m_launcher->store().allApps()).first(), QStringLiteral("Post"));
    }

    void launcherMenuShowsTheSettingsAndActs()
    {
        m_settings->setSortMode(SortMode::name);
        // The cell covers 100 to 220 in both directions, so x = 600 misses it and the click
        // reaches the backdrop.
        QTest::mouseClick(m_view, Qt::RightButton, {}, QPoint(600, 100));
        QObject* menu = root()->findChild<QObject*>(QStringLiteral("launcherMenu"));
        QTRY_VERIFY(menu->property("opened").toBool());
        grab(QStringLiteral("launcher-menu"));
        QVERIFY(chooseMenuItem(menu, QStringLiteral("Edit Apps")));
        QVERIFY(m_launcher->model.isEditing());
        // The menu has to be fully closed before the next right click, or that click would meet
        // the old popup instead of the backdrop.
        QTRY_VERIFY(!menu->property("opened").toBool());

        QTest::mouseClick(m_view, Qt::RightButton, {}, QPoint(600, 100));
        QTRY_VERIFY(menu->property("opened").toBool());
        QVERIFY(chooseMenuItem(menu, QStringLiteral("Done Editing")));
        QVERIFY(!m_launcher->model.isEditing());
    }

    void clickBesideTheCardDiscards()
    {
        // Opens the card straight through the model, so this test doesn't depend on the entry
        // menu.
        m_launcher->model.setDialog(LaunchDialog::renameApp(appKey("Mail"), QStringLiteral("Mail")));
        QQuickItem* field = child(root(), "renameField");
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(child(root(), "renameCard")->width(), 380.0);
        type(QStringLiteral("Post"));
        QTest::mouseClick(m_view, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!m_launcher->model.dialog());
        // No quoted name for Mail appears, which proves that the typed "Post" was dropped and not
        // saved on the way out.
        QCOMPARE(m_launcher->folders(), QStringLiteral("f1=Chess,Maps"));
    }

    void escapeDiscards()
    {
        m_launcher->model.setDialog(LaunchDialog::renameApp(appKey("Mail"), QStringLiteral("Mail")));
        QTRY_VERIFY(child(root(), "renameField")->hasActiveFocus());
        type(QStringLiteral("Post"));
        QTest::keyClick(m_view, Qt::Key_Escape);
        QVERIFY(!m_launcher->model.dialog());
        QCOMPARE(m_launcher->folders(), QStringLiteral("f1=Chess,Maps"));
    }

    void folderTitleTypedIsSavedByAClickBeside()
    {
        m_launcher->model.setOpenFolder(folderID("f1"));
        QQuickItem* field = child(root(), "folderTitleField");
        // The field is dereferenced right away, so it must already exist when the folder is
        // opened. Only its visibility may lag behind.
        QTRY_VERIFY(field->isVisible());
        QCOMPARE(field->property("text").toString(), QStringLiteral("f1"));
        QTest::mouseClick(m_view, Qt::LeftButton, {}, centre(field));
        QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("Games"));
        grab(QStringLiteral("folder-panel"));
        // The model keeps its own copy of the panel's frame, and it has to agree with the size
        // that is really drawn.
        QCOMPARE(m_launcher->model.folderPanelFrame().size(), child(root(), "folderPanel")->size());

        // Unlike the rename card, where a click beside discards, here the same click saves the
        // title. The folder keeps its id f1 and gains the quoted name.
        QTest::mouseClick(m_view, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!m_launcher->model.openFolder());
        QCOMPARE(m_launcher->folders(), QStringLiteral("f1 'Games'=Chess,Maps"));
    }

    void uninstallSheetListsThePlanAndMovesWhatIsTicked()
    {
        // Declared before the host and the view, so it is destroyed after both of them, which use
        // its services and the sheet.
        UninstallBench bench;
        bench.launcher.model.setDialog(LaunchDialog::uninstall({bench.editor}));
        UninstallSheetHost host(bench.services());
        QQuickView view;
        failOnQmlLoadWarnings(*view.engine());
        // The engine takes ownership of the provider, so it is not deleted here.
        view.engine()->addImageProvider(FileIconImageProvider::providerID, new FileIconImageProvider);
        QQmlComponent component(view.engine());
        component.setData(uninstallScene, QUrl(QStringLiteral("qrc:/uninstall.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QObject* scene = component.createWithInitialProperties({{"host", QVariant::fromValue(&host)}});
        QVERIFY2(scene, qPrintable(component.errorString()));
        view.setContent(QUrl(), &component, scene);
        view.resize(1000, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QQuickItem* sceneRoot = view.rootObject();
        QTRY_VERIFY(child(sceneRoot, "uninstallPanel"));
        QCOMPARE(child(sceneRoot, "uninstallPanel")->width(), 620.0);
        QTRY_VERIFY(host.sheet()->isChoosing());
        QTRY_VERIFY(child(sceneRoot, "confirmButton")->isEnabled());
        // grab() captures the shared view, so this separate window has to save its own picture.
        if (qEnvironmentVariableIsSet("ZELO_TEST_GRABS"))
            view.grabWindow().save(qEnvironmentVariable("ZELO_TEST_GRABS") + QStringLiteral("/uninstall-sheet.png"));

        // The first click on the box that covers all items empties the selection, which must also
        // disable the confirm button. The second click brings the selection back so the removal
        // can go ahead.
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre(child(sceneRoot, "allCheckBox")));
        QVERIFY(!host.sheet()->choice().hasSelection());
        QVERIFY(!child(sceneRoot, "confirmButton")->isEnabled());
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre(child(sceneRoot, "allCheckBox")));
        QTRY_VERIFY(child(sceneRoot, "confirmButton")->isEnabled());
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre(child(sceneRoot, "confirmButton")));
        // The removal stays pending until bench.finishRemoval() is called, so the working state
        // can be inspected without racing against it.
        QVERIFY(host.sheet()->isWorking());
        QCOMPARE(child(sceneRoot, "confirmButton")->property("text").toString(), QStringLiteral("Moving…"));
        // A click beside the sheet must not dismiss it while items are being moved, so the dialog
        // is still set afterwards.
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(bench.launcher.model.dialog());
        bench.finishRemoval();
        QCOMPARE(bench.launcher.model.toastText(), QStringLiteral("Moved to the Trash"));
        // The panel goes away through the Loader once the sheet is gone, and QML may delete the
        // item a little later, hence the wait.
        QTRY_VERIFY(!child(sceneRoot, "uninstallPanel"));
    }
};

// Creates a GUI application, which the windows in these tests need.
QTEST_MAIN(TestLauncherCards)
#include "tst_LauncherCards.moc"
