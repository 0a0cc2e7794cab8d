#include "LaunchSettings.h"
#include "LayoutText.h"
#include "QmlLoadGuard.h"
#include "StoreFixture.h"

#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)
Q_IMPORT_QML_PLUGIN(Zelo_SettingsPlugin)

using namespace Qt::StringLiterals;

namespace {

// The parts of the launcher's context the panel uses, as plain objects.
class FakeModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString settingsTab MEMBER settingsTab NOTIFY settingsTabChanged)
public:
    QString settingsTab;
signals:
    void settingsTabChanged();
};

class FakeActions : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* store MEMBER store CONSTANT)
public:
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
    Q_INVOKABLE void hide(bool activatingPrevious) { calls.append(activatingPrevious ? u"hide"_s : u"hide quietly"_s); }
    Q_INVOKABLE void beginModalPanel() { calls.append(u"begin"_s); }
    Q_INVOKABLE void endModalPanel() { calls.append(u"end"_s); }
};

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

QQuickItem* find(QQuickItem* under, const QString& objectName)
{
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
        auto* content = flickable->property("contentItem").value<QQuickItem*>();
        if (!content || !flickable->property("contentY").isValid())
            continue;
        const double top = target->mapToItem(content, QPointF(0, 0)).y();
        flickable->setProperty("contentY", std::max(0.0, top - 100));
        return;
    }
}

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
        QQuickItem* texts = title->parentItem();
        QQuickItem* row = texts->parentItem();
        const bool oneLine = title->property("lineCount").toInt() == 1;
        const bool hasDetail = texts->childItems().size() > 1 && texts->childItems().at(1)->isVisible();
        if (!oneLine || hasDetail)
            continue;
        const double titleMiddle = title->mapToScene(QPointF(0, title->height() / 2)).y();
        const double rowMiddle = row->mapToScene(QPointF(0, row->height() / 2)).y();
        if (std::abs(titleMiddle - rowMiddle) > 2)
            misplaced.append(text + u" (off the middle)"_s);
    }
    return misplaced;
}

QPoint centreOf(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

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

private:
    void open(const QString& tab);
    QQuickItem* item(const QString& objectName) { return find(m_view->rootObject(), objectName); }
    void click(const QString& objectName);
    void waitForFrame();

    std::unique_ptr<StoreFixture> m_store;
    std::unique_ptr<LaunchSettings> m_settings;
    FakeModel m_model;
    FakeActions m_actions;
    FakeController m_controller;
    FakeContext m_context;
    std::unique_ptr<QQuickView> m_view;
};

void TestSettingsPanelView::init()
{
    m_store = std::make_unique<StoreFixture>();
    LaunchStore& store = m_store->arrange(LayoutText::apps(u"Notes Mail Chess"_s),
                                          LayoutText::state(u"Notes Mail Chess"_s, {}, u"Chess"_s));
    store.setShowsMostUsed(false);
    store.commit(store.currentOrder());
    m_settings = std::make_unique<LaunchSettings>(m_store->defaults(),
                                                  LoginItemService(m_store->paths(), u"/usr/bin/zelo-launch"_s));
    m_actions.store = &store;
    m_actions.calls.clear();
    m_controller.calls.clear();
    m_context.model = &m_model;
    m_context.settings = m_settings.get();
    m_context.actions = &m_actions;
    m_context.controller = &m_controller;

    m_view = std::make_unique<QQuickView>();
    failOnQmlLoadWarnings(*m_view->engine());
    m_view->setColor(QColor(0x30, 0x38, 0x58));
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(900, 780);
    m_view->setInitialProperties({{u"context"_s, QVariant::fromValue<QObject*>(&m_context)}});
}

void TestSettingsPanelView::cleanup()
{
    m_view.reset();
    m_settings.reset();
    m_store.reset();
}

void TestSettingsPanelView::open(const QString& tab)
{
    m_model.settingsTab = tab;
    m_view->setSource(QUrl(u"qrc:/qt-project.org/imports/Zelo/Settings/LaunchSettingsPanel.qml"_s));
    QVERIFY2(m_view->status() == QQuickView::Ready, qPrintable(m_view->errors().value(0).toString()));
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestSettingsPanelView::click(const QString& objectName)
{
    QQuickItem* target = item(objectName);
    QVERIFY2(target, qPrintable(objectName));
    reveal(target);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(target));
}

void TestSettingsPanelView::waitForFrame()
{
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
    QTRY_VERIFY(item(u"fullScreenCard"_s));
    QVERIFY(!item(u"shortcutRecorder"_s));

    // A click on the card keeps the panel; one beside it closes it.
    QQuickItem* card = item(u"settingsCard"_s);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, card->mapToScene(QPointF(6, card->height() - 6)).toPoint());
    QCOMPARE(m_model.settingsTab, u"interface"_s);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(m_model.settingsTab, QString());
}

void TestSettingsPanelView::switchWritesTheUserDefaults()
{
    open(u"general"_s);
    QQuickItem* row = item(u"showInDock"_s);
    QVERIFY(row);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(find(row, u"rowSwitch"_s)));
    QVERIFY(m_settings->showInDock());
    QCOMPARE(UserDefaults(m_store->paths().userDefaultsFile()).object(u"showInDock"_s), QVariant(true));
}

void TestSettingsPanelView::recorderTakesAKeyAndEscapeKeepsIt()
{
    open(u"general"_s);
    click(u"recordButton"_s);
    QTRY_VERIFY(item(u"recordButton"_s)->hasActiveFocus());

    // Alt+Super+K as the X server reports it: key code 45 (evdev 37 + 8).
    QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::AltModifier | Qt::MetaModifier, 45, 0, 0, u"k"_s);
    QCoreApplication::sendEvent(m_view.get(), &press);
    QCOMPARE(m_settings->shortcut(), std::optional(Shortcut{40, 0x900}));

    click(u"recordButton"_s);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, {}, 9, 0, 0);
    QCoreApplication::sendEvent(m_view.get(), &escape);
    QCOMPARE(m_settings->shortcut(), std::optional(Shortcut{40, 0x900}));
    // Escape was the recorder's: the panel stays open.
    QCOMPARE(m_model.settingsTab, u"general"_s);
    waitForFrame();
    m_view->grabWindow().save(QDir::temp().filePath(u"zelo-settings-recorded.png"_s));
}

void TestSettingsPanelView::interfaceRowsFollowTheSettings()
{
    open(u"interface"_s);
    int styleCallbacks = 0;
    m_settings->onStyleChange = [&] { ++styleCallbacks; };
    click(u"fullScreenCard"_s);
    QCOMPARE(styleCallbacks, 0);
    click(u"windowCard"_s);
    QCOMPARE(m_settings->style(), PresentationStyle::window);
    QCOMPARE(styleCallbacks, 1);

    QVERIFY(item(u"blurRow"_s));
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
    QVERIFY(LayoutText::describe(m_store->store().entries()).contains(u"Chess"_s));
}

void TestSettingsPanelView::eachTabLooksRight()
{
    m_settings->setBackground(BackgroundStyle::gradient);
    for (const QString& tab : {u"general"_s, u"interface"_s, u"apps"_s, u"advanced"_s, u"about"_s}) {
        open(tab);
        waitForFrame();
        const QImage image = m_view->grabWindow();
        QVERIFY(!image.isNull());
        image.save(QDir::temp().filePath(u"zelo-settings-"_s + tab + u".png"_s));
        // The card is drawn over the backdrop: its middle is darker than the corner.
        const QColor corner = image.pixelColor(4, 4);
        const QColor middle = image.pixelColor(image.width() / 2, image.height() - 60);
        QVERIFY2(middle.lightness() < corner.lightness(), qPrintable(tab));
        const QStringList misplaced = misplacedTitles(m_view->rootObject());
        QVERIFY2(misplaced.isEmpty(), qPrintable(tab + u": "_s + misplaced.join(u", "_s)));
    }
    // A development build never checks for updates.
    QVERIFY(!item(u"checkForUpdates"_s)->isEnabled());
}

QTEST_MAIN(TestSettingsPanelView)
#include "tst_SettingsPanelView.moc"
