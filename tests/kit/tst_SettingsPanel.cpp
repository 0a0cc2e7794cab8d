/*
 * Builds a settings panel in a real window and works it with mouse and keyboard, then reads the
 * results from the properties of the QML root. A click travels from the window to the control,
 * whose signal handler writes the root property, and the binding on that property brings the new
 * value back to the control. The view is created before each test and dropped after it, so no
 * value carries over.
 */
#include "QmlSnippetView.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

// Registers the static kit plugin, so that the snippet below can import Zelo.Kit.
Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)

namespace {

// A panel built from the kit the way the settings tabs build theirs: the
// caller keeps every value and writes back what the kit reports.
const QByteArray panelQml = R"(
import QtQuick
import Zelo.Kit

Item {
    width: 600; height: 460
    property string tab: "general"
    property bool flag: false
    property int columns: 0
    property int closes: 0

    SettingsPanel {
        objectName: "panel"
        x: 20; y: 20; width: 560; height: 420
        tabs: [ { id: "general", title: "General", symbol: "gearshape" },
                { id: "about", title: "About", symbol: "info.circle" } ]
        selection: parent.tab
        onSelect: id => parent.tab = id
        onClose: parent.closes += 1

        PanelForm {
            PanelSection {
                header: "Layout"
                PanelSwitchRow {
                    objectName: "switchRow"
                    title: "Show the search field"
                    detail: "A long detail line that explains the switch in enough words to wrap onto more than one line in the row."
                    isOn: flag
                    onToggled: on => flag = on
                }
                PanelRow {
                    title: "Columns"
                    PanelStepper {
                        objectName: "stepper"
                        value: columns
                        lower: 0
                        upper: 2
                        onStepped: v => columns = v
                    }
                }
            }
        }
    }
}
)";

// Scene coordinates are what a click on the window takes, so an item is aimed at wherever it is
// nested.
QPoint centreOf(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

class TestSettingsPanel : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tabsReportTheirClicks();
    void switchRowWritesThroughTheCaller();
    void stepperStepsWithinItsRange();
    void escapeAndTheRedDotClose();
    void tabsShareTheWidthAndShowTheSelection();

private:
    std::unique_ptr<QmlSnippetView> m_view;
    // Owned by m_view, so it is good only from init until cleanup.
    QQuickItem* m_root = nullptr;

    QQuickItem* item(const char* name) { return m_view->item(name); }
    // Sent to the window rather than to the item, so the click passes the normal hit testing and a
    // disabled control can be seen to ignore it.
    void click(QQuickItem* target) { QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(target)); }
};

void TestSettingsPanel::init()
{
    m_view = std::make_unique<QmlSnippetView>(panelQml);
    m_root = m_view->rootObject();
    // A snippet that fails to compile has no root; the first error is shown, and value(0) copes
    // with an empty list.
    QVERIFY2(m_root, qPrintable(m_view->errors().value(0).toString()));
    QVERIFY(m_view->showAndWait());
}

void TestSettingsPanel::cleanup()
{
    // QtTest also runs this after a failed test, so the next one still starts with a fresh panel.
    m_view.reset();
}

void TestSettingsPanel::tabsReportTheirClicks()
{
    // The object name is tab_ followed by the id given in the tabs list.
    click(item("tab_about"));
    QCOMPARE(m_root->property("tab").toString(), QStringLiteral("about"));
    click(item("tab_general"));
    QCOMPARE(m_root->property("tab").toString(), QStringLiteral("general"));
}

void TestSettingsPanel::switchRowWritesThroughTheCaller()
{
    // Searched beneath this row, which ties the switch to the row under test.
    QQuickItem* toggle = QmlSnippetView::find(item("switchRow"), QLatin1String("rowSwitch"));
    click(toggle);
    QCOMPARE(m_root->property("flag").toBool(), true);
    // The click came back the long way: the toggle sets flag, flag feeds isOn and isOn sets
    // checked.
    QCOMPARE(toggle->property("checked").toBool(), true);
    // A value set elsewhere reaches the switch.
    m_root->setProperty("flag", false);
    // Holds only while checked still follows flag after a click; a click that cut the link would
    // leave it true.
    QCOMPARE(toggle->property("checked").toBool(), false);
    click(toggle);
    QCOMPARE(m_root->property("flag").toBool(), true);
    // The long detail wraps and makes the row taller than a title alone.
    QQuickItem* detail = QmlSnippetView::find(item("switchRow"), QLatin1String("rowDetail"));
    QVERIFY(detail->property("lineCount").toInt() >= 2);
}

void TestSettingsPanel::stepperStepsWithinItsRange()
{
    QQuickItem* text = item("stepperText");
    QQuickItem* up = item("stepUp");
    QQuickItem* down = item("stepDown");
    QCOMPARE(text->property("text").toString(), QStringLiteral("Auto"));
    // 0 is the lower bound as well as the value that reads Auto, so there is no step down.
    QVERIFY(!down->isEnabled());
    QCOMPARE(down->opacity(), 0.35);
    click(down);
    QCOMPARE(m_root->property("columns").toInt(), 0);
    // Two steps take 0 to 2, the upper bound, which turns the button off for the third click.
    click(up);
    click(up);
    QCOMPARE(m_root->property("columns").toInt(), 2);
    QCOMPARE(text->property("text").toString(), QStringLiteral("2"));
    QVERIFY(!up->isEnabled());
    click(up);
    QCOMPARE(m_root->property("columns").toInt(), 2);
    // Set outside the range elsewhere: shown as it is, only the way back offered.
    m_root->setProperty("columns", 7);
    QCOMPARE(text->property("text").toString(), QStringLiteral("7"));
    QVERIFY(!up->isEnabled());
    QVERIFY(down->isEnabled());
    // Goes from 7 to 6, one step at a time, instead of jumping to the bound of 2.
    click(down);
    QCOMPARE(m_root->property("columns").toInt(), 6);
}

void TestSettingsPanel::escapeAndTheRedDotClose()
{
    // Key events need an active window, so the test waits for it before pressing Escape.
    m_view->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    QCOMPARE(m_root->property("closes").toInt(), 1);
    click(item("closeButton"));
    // The count rises by one for the key and by one for the button, so neither way reports twice.
    QCOMPARE(m_root->property("closes").toInt(), 2);
    QQuickItem* close = item("closeButton");
    // Measured within the panel, so the panel's own offset of 20, 20 does not enter.
    QCOMPARE(close->mapToItem(item("panel"), QPointF(0, 0)), QPointF(14, 14));
}

void TestSettingsPanel::tabsShareTheWidthAndShowTheSelection()
{
    QQuickItem* general = item("tab_general");
    QQuickItem* about = item("tab_about");
    // Half of a 560 card would allow far more; both tabs stop at the cap of 76.
    QCOMPARE(general->width(), 76.0);
    QCOMPARE(about->width(), 76.0);
    QCOMPARE(general->height(), 50.0);
    // The row sits centred on the card.
    const qreal left = general->mapToItem(item("panel"), QPointF(0, 0)).x();
    // Two tabs of 76 and a gap of 4 take 156, which leaves (560 − 156) / 2 = 202 on the left.
    QCOMPARE(left, (560 - (2 * 76 + 4)) / 2.0);

    // Taken while general is still selected; the selection changes further down.
    const QImage grabbed = m_view->grabWindow();
    // When the variable names a file, the picture is also saved there for viewing; the checks do
    // not depend on it.
    if (!qEnvironmentVariableIsEmpty("ZELO_KIT_GRAB"))
        grabbed.save(qEnvironmentVariable("ZELO_KIT_GRAB"));
    // The selected tab's backing is lighter than the unselected one's.
    const QPoint generalCorner = general->mapToScene(QPointF(6, 6)).toPoint();
    // The same offset in both tabs, so the two pixels differ by the backing and not by their
    // place.
    const QPoint aboutCorner = about->mapToScene(QPointF(6, 6)).toPoint();
    QVERIFY(grabbed.pixelColor(generalCorner).lightness() > grabbed.pixelColor(aboutCorner).lightness());

    // A selection that matches no tab leaves both unselected.
    m_root->setProperty("tab", QStringLiteral("apps"));
    QVERIFY(!general->property("selected").toBool());
    QVERIFY(!about->property("selected").toBool());
}

QTEST_MAIN(TestSettingsPanel)
#include "tst_SettingsPanel.moc"
