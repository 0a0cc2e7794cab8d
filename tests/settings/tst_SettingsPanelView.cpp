/*
 * Loads the settings panel's QML into a real window and checks it from outside: items are found by
 * object name, mouse and key events are sent, and the outcome is read from the settings, the model
 * or the pixels of a grabbed frame. Before each test init() builds a store, settings on that
 * store's defaults, and a context of plain fake objects that is handed to the view. No QML is
 * loaded until a test calls open(), so that call comes before any search for an item. Pixel checks
 * wait for a fresh frame first, and the helpers that look for faults return an empty string or
 * list when they find none.
 */
#include "LaunchSettings.h"
#include "LayoutText.h"
#include "QmlLoadGuard.h"
#include "StoreFixture.h"

#include <QQuickItem>
#include <QQuickView>
#include <cmath>
#include <functional>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// These macros refer to the static QML plugins by class name, so the linker keeps them and their
// modules can be imported at run time.
Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)
Q_IMPORT_QML_PLUGIN(Zelo_SettingsPlugin)

using namespace Qt::StringLiterals;

namespace {

// The parts of the launcher's context the panel uses, as plain objects.
class FakeModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString settingsTab MEMBER settingsTab NOTIFY settingsTabChanged)
public:
    // A write through the property, as from QML, emits the signal when the value changes. A direct
    // assignment in C++, as in open(), emits nothing.
    QString settingsTab;
signals:
    void settingsTabChanged();
};

// The actions only note their names in a list, so pressing a button in the panel rearranges
// nothing in the store.
class FakeActions : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* store MEMBER store CONSTANT)
public:
    // Not owned. It is CONSTANT, so bindings do not watch it and it has to be set before the QML
    // is loaded; init() does so.
    QObject* store = nullptr;
    QStringList calls;
    Q_INVOKABLE void arrangeByDefault() { calls.append(u"default"_s); }
    Q_INVOKABLE void resetLayout() { calls.append(u"reset"_s); }
    Q_INVOKABLE void arrangeByCategory() { calls.append(u"category"_s); }
};

class FakeController : public QObject {
    Q_OBJECT
public:
    QStringList calls;
    // The argument survives in the log as two different words: true gives "hide", false gives
    // "hide quietly".
    Q_INVOKABLE void hide(bool activatingPrevious) { calls.append(activatingPrevious ? u"hide"_s : u"hide quietly"_s); }
    Q_INVOKABLE void beginModalPanel() { calls.append(u"begin"_s); }
    Q_INVOKABLE void endModalPanel() { calls.append(u"end"_s); }
};

// Every member is a plain QObject pointer, so QML looks up properties and methods by name at run
// time and a fake needs only matching names. The pointers are CONSTANT and not owned: whoever
// replaces an object must set the pointer again before the panel is loaded.
class FakeContext : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* model MEMBER model CONSTANT)
    Q_PROPERTY(QObject* settings MEMBER settings CONSTANT)
    Q_PROPERTY(QObject* actions MEMBER actions CONSTANT)
    Q_PROPERTY(QObject* controller MEMBER controller CONSTANT)
public:
    QObject* model = nullptr;
    QObject* settings = nullptr;
    QObject* actions = nullptr;
    QObject* controller = nullptr;
};

// Searches depth first and returns the first match. isVisible() also takes the ancestors into
// account, so an item in a hidden part is not found, while one merely scrolled out of view is. The
// tests therefore read a null result as "not shown".
QQuickItem* find(QQuickItem* under, const QString& objectName)
{
    // The view has no root object until a source is loaded, so item() may pass null here.
    if (!under)
        return nullptr;
    if (under->objectName() == objectName && under->isVisible())
        return under;
    const QList<QQuickItem*> children = under->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = find(child, objectName))
            return found;
    }
    return nullptr;
}

// Scrolls the tab's form so that the item stands in view.
void reveal(QQuickItem* target)
{
    for (QQuickItem* flickable = target->parentItem(); flickable; flickable = flickable->parentItem()) {
        // A missing property reads as an invalid variant and so as a null pointer. Controls have a
        // contentItem too, which is why contentY is asked for as well.
        auto* content = flickable->property("contentItem").value<QQuickItem*>();
        if (!content || !flickable->property("contentY").isValid())
            continue;
        // Measured against the moving content, so the present scroll position does not matter. An
        // item 450 down gets contentY 350 and stands 100 below the top edge; one 60 down would
        // give -40 and is held at 0.
        const double top = target->mapToItem(content, QPointF(0, 0)).y();
        flickable->setProperty("contentY", std::max(0.0, top - 100));
        // Only the nearest scrolling ancestor is moved. An item without one stays where it is.
        return;
    }
}

// Unlike find(), goes on below a match and gathers every visible one, parents before children and
// siblings in child order. Callers rely on that order when they take the first or last group. The
// starting item must not be null.
void collect(QQuickItem* under, const QString& objectName, QList<QQuickItem*>& found)
{
    if (under->objectName() == objectName && under->isVisible())
        found.append(under);
    const QList<QQuickItem*> children = under->childItems();
    for (QQuickItem* child : children)
        collect(child, objectName, found);
}

// The shown rows' titles that cannot be read where they stand: squeezed to
// nothing, or, in a row without a detail line, a single line off the row's
// middle.
QStringList misplacedTitles(QQuickItem* root)
{
    QList<QQuickItem*> titles;
    collect(root, u"rowTitle"_s, titles);
    QStringList misplaced;
    for (QQuickItem* title : std::as_const(titles)) {
        const QString text = title->property("text").toString();
        if (title->width() < 1 || title->height() < 1) {
            misplaced.append(text + u" (no room)"_s);
            continue;
        }
        // Relies on the row's structure: the title's parent holds the texts, with the detail line
        // as its second child, and that parent's parent is the row.
        QQuickItem* texts = title->parentItem();
        QQuickItem* row = texts->parentItem();
        const bool oneLine = title->property("lineCount").toInt() == 1;
        const bool hasDetail = texts->childItems().size() > 1 && texts->childItems().at(1)->isVisible();
        // A wrapped title, or one sharing the row with a detail line, is not expected to sit on
        // the middle by itself.
        if (!oneLine || hasDetail)
            continue;
        // Both middles are taken in scene coordinates, since title and row have different parents.
        // In a row from 100 to 144 the middle is 122: a title centred at 121 passes, one at 119 is
        // 3 off and is reported.
        const double titleMiddle = title->mapToScene(QPointF(0, title->height() / 2)).y();
        const double rowMiddle = row->mapToScene(QPointF(0, row->height() / 2)).y();
        if (std::abs(titleMiddle - rowMiddle) > 2)
            misplaced.append(text + u" (off the middle)"_s);
    }
    return misplaced;
}

// Shown texts of a fixed width that neither wrap nor elide but are wider
// than their room, so they run over what stands beside them.
QStringList overflowingTexts(QQuickItem* under)
{
    QStringList found;
    // A hidden item ends the search for its whole subtree.
    if (!under->isVisible())
        return found;
    // One pixel of slack absorbs rounding: 120.6 of text in a width of 120 fits, 125 does not. A
    // wrapMode of 0 is NoWrap.
    const bool fits = under->property("elide").toInt() != Qt::ElideNone || under->property("wrapMode").toInt() != 0
                      || under->property("contentWidth").toDouble() <= under->width() + 1;
    // The class is tested by name, which needs no private Qt header and also matches QML types
    // built on Text.
    if (under->inherits("QQuickText") && !fits)
        found.append(under->property("text").toString());
    const QList<QQuickItem*> children = under->childItems();
    for (QQuickItem* child : children)
        found.append(overflowingTexts(child));
    return found;
}

// The result is in logical pixels. On a scaled display a grabbed image has more pixels than that,
// so a caller that cuts an area out of one multiplies by the device pixel ratio.
QRectF sceneRect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Scene coordinates are the window's own, so the point can go straight to QTest's mouse functions.
QPoint centreOf(QQuickItem* item)
{
    return sceneRect(item).center().toPoint();
}

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double contrast(const QColor& a, const QColor& b)
{
    // Relative luminance: each channel is first turned from its sRGB value into linear light, then
    // weighted by how bright the eye finds it. The weights add up to 1, so white gives 1 and black
    // 0.
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger over the smaller makes the order of the arguments irrelevant, and the 0.05
    // keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How far the text of a row stands out from the row: the contrast of its
// most distinct pixel with the row's most common one, its backing. The
// row's edges, where a frame may be drawn over it, are left out.
double textContrast(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    // A 200 by 30 row is trimmed to 192 by 24. Cutting the result to the image keeps pixel()
    // within bounds.
    const QRect inside = area.adjusted(4, 3, -4, -3).intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb backing = 0;
    int most = 0;
    // The strict comparison keeps the first of two equally common colours, and the hash's order
    // decides which that is. The backing must clearly outnumber the text for a steady result.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            backing = it.key();
        }
    }
    // Smoothed glyph edges lie between text and backing, so the maximum picks the full text
    // colour. An area without pixels, or of a single colour, gives 1.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(QColor(it.key()), QColor(backing)));
    return best;
}

// The rows of the open pop-up lists and menus drawn as highlighted.
void collectHighlightedRows(QQuickItem* under, QList<QQuickItem*>& found)
{
    if (!under->isVisible())
        return;
    // Two class names are needed because a menu item is a button of its own kind and does not
    // derive from the item delegate.
    if ((under->inherits("QQuickItemDelegate") || under->inherits("QQuickMenuItem"))
        && under->property("highlighted").toBool())
        found.append(under);
    const QList<QQuickItem*> children = under->childItems();
    for (QQuickItem* child : children)
        collectHighlightedRows(child, found);
}

} // namespace

// Qt Test runs init() and cleanup() around each test slot, so store, settings and view are new
// every time. The fakes are plain members and live through all the tests.
class TestSettingsPanelView : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void switchesTabsAndClosesOnAClickBeside();
    void switchWritesTheUserDefaults();
    void recorderTakesAKeyAndEscapeKeepsIt();
    void interfaceRowsFollowTheSettings();
    void appsTabShowsAHiddenAppAgain();
    void eachTabLooksRight();
    void highlightedPopupRowsAreReadable();
    void displayModeCardsStandCentred();
    void checkForUpdatesLooksDisabledInADevelopmentBuild();

private:
    void open(const QString& tab);
    // Looks the item up anew at each call, because a tab change or reload replaces items. It
    // searches below the panel's root only; pop-up rows lie in the window's overlay and are
    // searched for from contentItem().
    QQuickItem* item(const QString& objectName) { return find(m_view->rootObject(), objectName); }
    void click(const QString& objectName);
    void waitForFrame();
    // What of the tab's last group the card cuts off when scrolled to the end.
    QString clippedAtFullScroll();
    // The pop-ups of the tab whose highlighted row cannot be read.
    QStringList unreadablePopupRows();
    double highlightedRowContrast();

    std::unique_ptr<StoreFixture> m_store;
    std::unique_ptr<LaunchSettings> m_settings;
    FakeModel m_model;
    FakeActions m_actions;
    FakeController m_controller;
    FakeContext m_context;
    // Declared last and so destroyed first, before the context and the objects its QML points to.
    std::unique_ptr<QQuickView> m_view;
};

void TestSettingsPanelView::init()
{
    m_store = std::make_unique<StoreFixture>();
    // Chess is named apart from the layout: it is the app that the apps tab has to list as hidden.
    LaunchStore& store = m_store->arrange(LayoutText::apps(u"Notes Mail Chess"_s),
                                          LayoutText::state(u"Notes Mail Chess"_s, {}, u"Chess"_s));
    store.setShowsMostUsed(false);
    store.commit(store.currentOrder());
    m_settings = std::make_unique<LaunchSettings>(m_store->defaults(),
                                                  LoginItemService(m_store->paths(), u"/usr/bin/zelo-launch"_s));
    m_actions.store = &store;
    // The fakes outlive a test, so their logs would otherwise carry over into the next one.
    m_actions.calls.clear();
    m_controller.calls.clear();
    m_context.model = &m_model;
    m_context.settings = m_settings.get();
    m_context.actions = &m_actions;
    m_context.controller = &m_controller;

    m_view = std::make_unique<QQuickView>();
    // Has to be in place before open() sets the source, so that warnings given during loading are
    // caught.
    failOnQmlLoadWarnings(*m_view->engine());
    // The card has to look darker than this backdrop in eachTabLooksRight(). The colour's
    // lightness is (88 + 48) / 2 = 68 out of 255.
    m_view->setColor(QColor(0x30, 0x38, 0x58));
    // The panel fills the whole window, so a click beside the card still reaches the panel.
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(900, 780);
    // Initial properties are applied while the root object is created, so they must be set before
    // the source.
    m_view->setInitialProperties({{u"context"_s, QVariant::fromValue<QObject*>(&m_context)}});
}

void TestSettingsPanelView::cleanup()
{
    // The order matters: the QML holds bare pointers to the settings and the store, and the
    // settings were built on the store's defaults.
    m_view.reset();
    m_settings.reset();
    m_store.reset();
}

void TestSettingsPanelView::open(const QString& tab)
{
    // Assigned without a signal, so it has to come before the source is set, when the new panel
    // reads it. Calling open() again deletes the old root, and item pointers taken before are then
    // dangling.
    m_model.settingsTab = tab;
    m_view->setSource(QUrl(u"qrc:/qt-project.org/imports/Zelo/Settings/LaunchSettingsPanel.qml"_s));
    QVERIFY2(m_view->status() == QQuickView::Ready, qPrintable(m_view->errors().value(0).toString()));
    m_view->show();
    // Clicks and frame swaps need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestSettingsPanelView::click(const QString& objectName)
{
    QQuickItem* target = item(objectName);
    // A failed check in a helper marks the test as failed but returns only from the helper, not
    // from the test that called it.
    QVERIFY2(target, qPrintable(objectName));
    // Scrolling comes first, as the centre has to be worked out from the item's final position.
    reveal(target);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(target));
}

void TestSettingsPanelView::waitForFrame()
{
    // The spy is set up before the update is asked for, so the swap cannot slip by unseen.
    // update() brings about a frame even when nothing in the scene has changed.
    QSignalSpy swapped(m_view.get(), &QQuickWindow::frameSwapped);
    m_view->update();
    QVERIFY(swapped.wait(3000));
}

void TestSettingsPanelView::switchesTabsAndClosesOnAClickBeside()
{
    open(u"general"_s);
    QVERIFY(item(u"shortcutRecorder"_s));

    QSignalSpy tabChanges(&m_model, &FakeModel::settingsTabChanged);
    click(u"tab_general"_s);  // the tab already shown
    QCOMPARE(tabChanges.size(), 0);

    click(u"tab_interface"_s);
    QCOMPARE(m_model.settingsTab, u"interface"_s);
    // Polls, since the new tab's items need not exist as soon as the click returns. Once they do,
    // the old tab's must be gone.
    QTRY_VERIFY(item(u"fullScreenCard"_s));
    QVERIFY(!item(u"shortcutRecorder"_s));

    // A click on the card keeps the panel; one beside it closes it.
    QQuickItem* card = item(u"settingsCard"_s);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, card->mapToScene(QPointF(6, card->height() - 6)).toPoint());
    QCOMPARE(m_model.settingsTab, u"interface"_s);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(8, 8));
    // Closing shows in the model as a cleared tab name.
    QCOMPARE(m_model.settingsTab, QString());
}

void TestSettingsPanelView::switchWritesTheUserDefaults()
{
    open(u"general"_s);
    QQuickItem* row = item(u"showInDock"_s);
    QVERIFY(row);
    // Rows share the name "rowSwitch" for their switches, so the search starts at this row.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(find(row, u"rowSwitch"_s)));
    QVERIFY(m_settings->showInDock());
    // Reads the file through a new object, so a value held only in memory would not pass.
    QCOMPARE(UserDefaults(m_store->paths().userDefaultsFile()).object(u"showInDock"_s), QVariant(true));
}

void TestSettingsPanelView::recorderTakesAKeyAndEscapeKeepsIt()
{
    open(u"general"_s);
    click(u"recordButton"_s);
    // Key events go to the item with active focus; sent any earlier, the key would miss the
    // recorder.
    QTRY_VERIFY(item(u"recordButton"_s)->hasActiveFocus());

    // Alt+Super+K as the X server reports it: key code 45 (evdev 37 + 8).
    QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::AltModifier | Qt::MetaModifier, 45, 0, 0, u"k"_s);
    // The event is built by hand because it must carry the native key code. sendEvent() returns
    // after delivery, so the result can be compared at once.
    QCoreApplication::sendEvent(m_view.get(), &press);
    // The key is stored as 40 although 45 was sent, so the recorder translates the code. 0x900 is
    // two bits, 0x800 and 0x100, for the two modifiers held.
    QCOMPARE(m_settings->shortcut(), std::optional(Shortcut{40, 0x900}));

    click(u"recordButton"_s);
    // A plain letter is refused with a hint, and the recording goes on.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_K, {}, 45, 0, 0, u"k"_s);
    QCoreApplication::sendEvent(m_view.get(), &letter);
    QTRY_VERIFY(item(u"recorderMessage"_s));
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    // The shortcut recorded first must survive both the refused letter and the cancelled
    // recording.
    QCOMPARE(m_settings->shortcut(), std::optional(Shortcut{40, 0x900}));
    const auto* capture = item(u"shortcutRecorder"_s)->property("capture").value<QObject*>();
    QCOMPARE(capture->property("isRecording").toBool(), false);
    QTRY_VERIFY(!item(u"recorderMessage"_s));
    // Escape was the recorder's: the panel stays open.
    QCOMPARE(m_model.settingsTab, u"general"_s);
    waitForFrame();
    // The picture is for a person to look at; nothing compares it.
    m_view->grabWindow().save(QDir::temp().filePath(u"zelo-settings-recorded.png"_s));
}

void TestSettingsPanelView::interfaceRowsFollowTheSettings()
{
    open(u"interface"_s);
    int styleCallbacks = 0;
    m_settings->onStyleChange = [&] { ++styleCallbacks; };
    click(u"fullScreenCard"_s);
    // Choosing the style already in force must not count as a change; the next click, on the other
    // style, must count exactly once.
    QCOMPARE(styleCallbacks, 0);
    click(u"windowCard"_s);
    QCOMPARE(m_settings->style(), PresentationStyle::window);
    QCOMPARE(styleCallbacks, 1);

    QVERIFY(item(u"blurRow"_s));
    // Changed from C++ rather than by a click, to show that the panel follows the settings object
    // itself.
    m_settings->setBackground(BackgroundStyle::gradient);
    QTRY_VERIFY(item(u"gradientRow"_s));
    QVERIFY(!item(u"blurRow"_s));
    click(u"gradient_ocean"_s);
    QCOMPARE(m_settings->gradient(), GradientPreset::ocean);

    QVERIFY(!item(u"tintRow"_s));
    click(u"segment_tinted"_s);
    QCOMPARE(m_settings->iconStyle(), IconStyle::tinted);
    QTRY_VERIFY(item(u"tintRow"_s));
}

void TestSettingsPanelView::appsTabShowsAHiddenAppAgain()
{
    open(u"apps"_s);
    QTRY_VERIFY(item(u"hidden_Chess"_s));
    QVERIFY(!item(u"noHiddenApps"_s));
    click(u"showHidden"_s);
    QTRY_VERIFY(item(u"noHiddenApps"_s));
    // The app has to be back among the store's entries, not merely gone from the list of hidden
    // ones.
    QVERIFY(LayoutText::describe(m_store->store().entries()).contains(u"Chess"_s));
}

void TestSettingsPanelView::eachTabLooksRight()
{
    m_settings->setBackground(BackgroundStyle::gradient);
    // A size stored far out of range reads as the largest the slider offers.
    m_store->defaults().set(u"iconSize"_s, 1e9);
    // Built anew so that the size is read from the stored defaults. No QML is loaded yet, so
    // nothing uses the old object, but the context must be given the new one before open().
    m_settings = std::make_unique<LaunchSettings>(m_store->defaults(),
                                                  LoginItemService(m_store->paths(), u"/usr/bin/zelo-launch"_s));
    m_context.settings = m_settings.get();
    for (const QString& tab : {u"general"_s, u"interface"_s, u"apps"_s, u"advanced"_s, u"about"_s}) {
        open(tab);
        waitForFrame();
        const QImage image = m_view->grabWindow();
        QVERIFY(!image.isNull());
        image.save(QDir::temp().filePath(u"zelo-settings-"_s + tab + u".png"_s));
        // The card is drawn over the backdrop: its middle is darker than the corner.
        const QColor corner = image.pixelColor(4, 4);
        // In the 900 by 780 window at a pixel ratio of 1 this is the point (450, 720).
        const QColor middle = image.pixelColor(image.width() / 2, image.height() - 60);
        QVERIFY2(middle.lightness() < corner.lightness(), qPrintable(tab));
        const QStringList misplaced = misplacedTitles(m_view->rootObject());
        QVERIFY2(misplaced.isEmpty(), qPrintable(tab + u": "_s + misplaced.join(u", "_s)));
        const QStringList overflowing = overflowingTexts(m_view->rootObject());
        QVERIFY2(overflowing.isEmpty(), qPrintable(tab + u" runs over: "_s + overflowing.join(u", "_s)));
        // Comes last because it scrolls the form; the picture above shows the tab as it opens.
        const QString clipped = clippedAtFullScroll();
        QVERIFY2(clipped.isEmpty(), qPrintable(tab + u": "_s + clipped));
    }
    // The stored 1e9 has been brought down to the upper limit of 160.
    QCOMPARE(m_settings->iconSize(), 160.0);
}

QString TestSettingsPanelView::clippedAtFullScroll()
{
    QQuickItem* form = item(u"panelForm"_s);
    // A tab without a form has nothing to scroll and counts as passed.
    if (!form)
        return {};
    auto* flickable = form->property("contentItem").value<QQuickItem*>();
    // Content 900 high in a view of 600 ends at 300. Content shorter than the view gives a
    // negative end, which is held at 0.
    const double end = flickable->property("contentHeight").toDouble() - flickable->height();
    flickable->setProperty("contentY", std::max(0.0, end));
    waitForFrame();
    QList<QQuickItem*> sections;
    collect(form, u"panelSection"_s, sections);
    if (sections.isEmpty())
        return u"no groups"_s;
    // Takes the last group in child order to be the lowest one.
    const QRectF last = sceneRect(sections.last());
    const QRectF shown = sceneRect(item(u"panelContent"_s));
    // A gap under the group, clear of the card's rounded corners.
    if (last.bottom() > shown.bottom() - 10)
        return u"the last group ends at %1, the card's content at %2"_s.arg(last.bottom()).arg(shown.bottom());
    // Drawn: the group's backing stands out from the card just below it.
    const QImage image = m_view->grabWindow();
    const int x = int(last.center().x());
    // The samples lie 3 above and 5 below the edge. The gap of 10 required above keeps the lower
    // one within the card's content. Equal lightness means the group's backing is missing there.
    const QColor inGroup = image.pixelColor(x, int(last.bottom()) - 3);
    const QColor belowGroup = image.pixelColor(x, int(last.bottom()) + 5);
    if (inGroup.lightness() <= belowGroup.lightness())
        return u"the last group's bottom edge is not drawn"_s;
    return {};
}

double TestSettingsPanelView::highlightedRowContrast()
{
    waitForFrame();
    QList<QQuickItem*> rows;
    collectHighlightedRows(m_view->contentItem(), rows);
    // No highlighted row, or more than one, gives 0. A real contrast is at least 1, so callers can
    // treat this as unreadable without a separate case.
    if (rows.size() != 1)
        return 0;
    const QImage image = m_view->grabWindow();
    const QRectF area = sceneRect(rows.first());
    // From scene to image pixels: at a ratio of 2, a 200 by 30 row at (100, 50) becomes 400 by 60
    // at (200, 100).
    return textContrast(image, QRectF(area.topLeft() * image.devicePixelRatio(),
                                      area.size() * image.devicePixelRatio()).toRect());
}

QStringList TestSettingsPanelView::unreadablePopupRows()
{
    QStringList unreadable;
    QList<QQuickItem*> choices;
    // A std::function because the lambda calls itself. The boxes are all gathered before the first
    // one is opened.
    const std::function<void(QQuickItem*)> findChoices = [&](QQuickItem* under) {
        if (under->isVisible() && under->inherits("QQuickComboBox"))
            choices.append(under);
        for (QQuickItem* child : under->childItems())
            findChoices(child);
    };
    findChoices(m_view->rootObject());
    // A pop-up list opens with its current row highlighted.
    for (QQuickItem* choice : std::as_const(choices)) {
        reveal(choice);
        waitForFrame();
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(choice));
        auto* popup = choice->property("popup").value<QObject*>();
        // "opened" turns true only when the opening transition is over, so the row is measured in
        // its final look.
        if (!QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }, 2000)) {
            unreadable.append(choice->objectName() + u" (did not open)"_s);
            continue;
        }
        const double ratio = highlightedRowContrast();
        if (ratio < 3)
            unreadable.append(u"%1 (%2)"_s.arg(choice->objectName()).arg(ratio, 0, 'f', 1));
        // The list must be gone before the next one opens, or its row would be counted as a second
        // highlighted one and it could take the next click.
        QMetaObject::invokeMethod(popup, "close");
        (void)QTest::qWaitFor([popup] { return !popup->property("visible").toBool(); }, 2000);
    }
    // A menu highlights the row under the pointer.
    if (QQuickItem* rearrange = item(u"rearrangeButton"_s)) {
        reveal(rearrange);
        waitForFrame();
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(rearrange));
        // Set by the polling lambda below and left null if the menu's row never appears.
        QQuickItem* first = nullptr;
        (void)QTest::qWaitFor([&] { return (first = find(m_view->contentItem(), u"arrangeByDefault"_s)) != nullptr; }, 2000);
        QTest::qWait(300);  // the menu's opening transition
        if (first)
            QTest::mouseMove(m_view.get(), centreOf(first));
        // The highlight follows the pointer, so it is waited for after the move. Failing here
        // returns with the menu still open, and no later step in this function depends on it.
        if (!first || !QTest::qWaitFor([first] { return first->property("highlighted").toBool(); }, 2000)) {
            unreadable.append(u"rearrangeButton (no highlighted row)"_s);
            return unreadable;
        }
        const double ratio = highlightedRowContrast();
        if (ratio < 3)
            unreadable.append(u"%1 (%2)"_s.arg(rearrange->objectName()).arg(ratio, 0, 'f', 1));
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
    }
    return unreadable;
}

void TestSettingsPanelView::highlightedPopupRowsAreReadable()
{
    for (const QString& tab : {u"general"_s, u"interface"_s, u"advanced"_s}) {
        open(tab);
        const QStringList unreadable = unreadablePopupRows();
        QVERIFY2(unreadable.isEmpty(), qPrintable(tab + u": "_s + unreadable.join(u", "_s)));
    }
}

void TestSettingsPanelView::displayModeCardsStandCentred()
{
    open(u"interface"_s);
    waitForFrame();
    const QImage image = m_view->grabWindow();
    // The cards' drawings are the only blue in their band of the card.
    const QQuickItem* card = item(u"fullScreenCard"_s);
    // A single line of pixels, 25 below the cards' top, is scanned across the whole window.
    const int y = int(sceneRect(item(u"fullScreenCard"_s)).top() + 25);
    int left = -1;
    int right = -1;
    for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        // The backdrop does not count: its blue of 88 is not above its red of 48 plus 60. The
        // second condition rules out near-black pixels such as (0, 0, 65).
        if (pixel.blue() > pixel.red() + 60 && pixel.blue() > 70) {
            if (left < 0)
                left = x;
            // Overwritten at every blue pixel, so it ends at the rightmost. Gaps between the
            // drawings do not matter.
            right = x;
        }
    }
    QVERIFY(card && left >= 0);
    QList<QQuickItem*> sections;
    collect(m_view->rootObject(), u"panelSection"_s, sections);
    const double middle = sceneRect(sections.first()).center().x();
    // Dividing by 2.0 keeps the half: blue from 300 to 599 has its middle at 449.5, which is
    // within 2 of a group centred at 450.
    QVERIFY2(std::abs((left + right) / 2.0 - middle) <= 2,
             qPrintable(u"cards from %1 to %2, group's middle at %3"_s.arg(left).arg(right).arg(middle)));
}

void TestSettingsPanelView::checkForUpdatesLooksDisabledInADevelopmentBuild()
{
    open(u"about"_s);
    QQuickItem* button = item(u"checkForUpdates"_s);
    QVERIFY(!button->isEnabled());
    // Waits for a new frame and grabs it at each call, so the second measurement shows the button
    // after it was enabled.
    const auto textContrastOfButton = [this, button] {
        waitForFrame();
        const QImage image = m_view->grabWindow();
        const QRectF area = sceneRect(button);
        return textContrast(image, QRectF(area.topLeft() * image.devicePixelRatio(),
                                          area.size() * image.devicePixelRatio()).toRect());
    };
    const double disabled = textContrastOfButton();
    // Switched on from outside only to get the normal look for comparison; the button is never
    // clicked.
    button->setEnabled(true);
    const double enabled = textContrastOfButton();
    // With 12 when enabled, the disabled text must stay below 6. As no contrast is under 1, the
    // enabled one must exceed 2 for this to pass.
    QVERIFY2(disabled < enabled / 2, qPrintable(u"disabled %1, enabled %2"_s.arg(disabled).arg(enabled)));
}

// The Q_OBJECT classes are defined in this .cpp file, so moc's output is included at the end,
// where their definitions are already known.
QTEST_MAIN(TestSettingsPanelView)
#include "tst_SettingsPanelView.moc"
