// The launcher's onboarding view in a window: every page draws, the footer
// and "Skip" come and go with the page, the setup page's controls write the
// settings at once and the permission cards show the polled state.

#include "AppIconProvider.h"
#include "IconCache.h"
#include "OnboardingFlowFixture.h"
#include "QmlSnippetView.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

// Links the static QML plugins into the test program, so that the "import Zelo.Shell" in the
// fixture's snippet can be resolved.
Q_IMPORT_QML_PLUGIN(Zelo_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)
Q_IMPORT_QML_PLUGIN(Zelo_LauncherPlugin)

using namespace Qt::StringLiterals;
using Step = LaunchOnboardingModel::Step;

namespace {

// An item's opacity() is its own value and leaves out what its parents do to it, so the walk goes
// up to the root and one fully transparent ancestor is enough to fail. Null counts as not shown,
// which lets tests pass a lookup that found nothing. An opacity of 0.01 already counts as shown,
// so a test that clicks or grabs has to wait for the reveal separately.
bool shown(QQuickItem* item)
{
    for (QQuickItem* at = item; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() == 0)
            return false;
    }
    return item != nullptr;
}

// How many distinct colours a picture has, roughly: a blank one has one.
int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    // Every seventh pixel both ways is enough: 880 by 600 gives 126 by 86 samples. The mask keeps
    // the top four bits of each channel, so 0x12 and 0x1f count as one shade and slight noise adds
    // no colours.
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y) & 0xf0f0f0);
    }
    return int(colours.size());
}

// Member order matters here. The base class's flow and then icons are built before view, whose
// initialiser uses both, and they are destroyed after it, so the QML never outlives what it refers
// to.
struct ViewFixture : OnboardingFlowFixture {
    IconCache icons;
    QmlSnippetView view{"import Zelo.Shell\nLaunchOnboardingView {}\n",
                        {{u"flow"_s, QVariant::fromValue(&flow)}},
                        [this](QQmlEngine& engine) {
                            // The engine takes ownership of the provider, so nothing here deletes
                            // it.
                            engine.addImageProvider(AppIconProvider::name, new AppIconProvider(icons));
                        }};

    QQuickItem* item(const QString& name) const { return view.item(name); }
    void clickCentre(QQuickItem* target)
    {
        // The centre is worked out at the moment of the click. An item still moving in its reveal
        // may have left that point when the click arrives, so callers wait for it to settle.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre.toPoint());
    }
};

} // namespace

class TestOnboardingView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPageDraws_data();
    void everyPageDraws();
    void footerAndSkipFollowThePage();
    void setupControlsWriteTheSettings();
    void setupSwitchesLookOnWhenOn();
    void permissionCardsShowThePolledState();
    void readyButtonOpensTheLauncher();
    void folderDemoMakesAFolder();
};

void TestOnboardingView::initTestCase()
{
    // Qt Quick Controls picks its style once, when it is first loaded, so this has to run before
    // any test builds a view.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
}

void TestOnboardingView::everyPageDraws_data()
{
    // Each row pairs a step with the object name of an item that stands for its page. For "open"
    // and "organize" that is the demo stage inside the page.
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("page");
    QTest::newRow("welcome") << Step::welcome << u"welcomePage"_s;
    QTest::newRow("open") << Step::open << u"miniLauncherStage"_s;
    QTest::newRow("organize") << Step::organize << u"folderStage"_s;
    QTest::newRow("setup") << Step::setup << u"setupPage"_s;
    QTest::newRow("permissions") << Step::permissions << u"permissionsPage"_s;
    QTest::newRow("ready") << Step::ready << u"readyPage"_s;
}

void TestOnboardingView::everyPageDraws()
{
    QFETCH(Step, step);
    QFETCH(QString, page);
    ViewFixture f;
    // value(0) gives an empty error when the list is empty, so building the message cannot fail by
    // itself.
    QVERIFY2(f.view.rootObject(), qPrintable(f.view.errors().value(0).toString()));
    f.model.setStep(step);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QCOMPARE(f.view.size(), QSize(880, 600));
    QTRY_VERIFY(shown(f.item(page)));
    // The page counts as shown from the first trace of opacity, so the picture is taken only after
    // the reveals have had time to finish.
    QTest::qWait(1500);
    const QImage image = f.view.grabWindow();
    // The grab is in device pixels: at a ratio of 2 it measures 1760 by 1200.
    QCOMPARE(image.size(), QSize(880, 600) * f.view.devicePixelRatio());
    QVERIFY2(colourCount(image) > 20, qPrintable(QString::number(colourCount(image))));
}

void TestOnboardingView::footerAndSkipFollowThePage()
{
    ViewFixture f;
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    // No step has been set, so this is the page the model starts on: it offers "Skip" but no
    // footer.
    QTRY_VERIFY(!shown(f.item(u"footer"_s)));
    QVERIFY(shown(f.item(u"skipButton"_s)));

    f.model.setStep(Step::open);
    QTRY_VERIFY(shown(f.item(u"footer"_s)));
    f.clickCentre(f.item(u"primaryButton"_s));
    // A simulated click is delivered before mouseClick returns, so the step can be compared
    // without waiting.
    QCOMPARE(f.model.step(), Step::organize);
    f.clickCentre(f.item(u"backButton"_s));
    QCOMPARE(f.model.step(), Step::open);
    f.clickCentre(f.item(u"skipButton"_s));
    // The list holds one entry per finish. "Skip" reports false, the button on the ready page
    // true.
    QCOMPARE(f.finishes, QList<bool>{false});

    f.model.setStep(Step::ready);
    QTRY_VERIFY(!shown(f.item(u"footer"_s)));
    QVERIFY(!shown(f.item(u"skipButton"_s)));
}

void TestOnboardingView::setupControlsWriteTheSettings()
{
    ViewFixture f;
    f.model.setStep(Step::setup);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QTRY_VERIFY(shown(f.item(u"cornerDot2"_s)));
    // Clicks need more than a visible dot: the group two levels above it must have faded in
    // completely.
    QTRY_COMPARE(f.item(u"cornerDot2"_s)->parentItem()->parentItem()->opacity(), 1.0);
    QTest::qWait(1200);  // the reveals have settled

    f.clickCentre(f.item(u"cornerDot2"_s));
    QCOMPARE(f.settings.hotCorner(), HotCorner::topRight);
    QCOMPARE(f.item(u"hotCornerCaption"_s)->property("text").toString(), u"Hot corner: Top Right"_s);
    // The chosen dot springs to its full size.
    QQuickItem* core = QmlSnippetView::find(f.item(u"cornerDot2"_s), u"cornerDotCore"_s);
    // A spring ends close to its target rather than exactly on it, hence the tolerance. The dot
    // that was not chosen never moves, so its resting width of 10 is compared exactly. The pointer
    // is used again after the next click, so the dots must not be recreated when the setting
    // changes.
    QTRY_VERIFY(qAbs(core->width() - 14) < 0.05);
    QCOMPARE(QmlSnippetView::find(f.item(u"cornerDot1"_s), u"cornerDotCore"_s)->width(), 10.0);
    // A second click on the chosen corner clears it instead of choosing it again.
    f.clickCentre(f.item(u"cornerDot2"_s));
    QCOMPARE(f.settings.hotCorner(), HotCorner::none);
    QCOMPARE(f.item(u"hotCornerCaption"_s)->property("text").toString(),
             u"Click a corner to open Zelo Launch from it"_s);
    QTRY_VERIFY(qAbs(core->width() - 10) < 0.05);

    // Everything is compared with the value found here, so the test holds whatever the setting's
    // default is.
    const bool keyBefore = f.settings.launchpadKey();
    QQuickItem* keySwitch = QmlSnippetView::find(f.item(u"launchpadKeyToggle"_s), u"toggleSwitch"_s);
    f.clickCentre(keySwitch);
    QCOMPARE(f.settings.launchpadKey(), !keyBefore);
    QCOMPARE(keySwitch->property("checked").toBool(), !keyBefore);
    // A change made elsewhere shows at once.
    f.settings.setPinchGesture(!f.settings.pinchGesture());
    QCOMPARE(QmlSnippetView::find(f.item(u"pinchToggle"_s), u"toggleSwitch"_s)->property("checked").toBool(),
             f.settings.pinchGesture());
}

void TestOnboardingView::setupSwitchesLookOnWhenOn()
{
    ViewFixture f;
    // The two switches get opposite values before the window is shown, so one picture holds both
    // looks.
    f.settings.setLaunchpadKey(true);
    f.settings.setPinchGesture(false);
    f.model.setStep(Step::setup);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QTRY_VERIFY(shown(f.item(u"pinchToggle"_s)));
    QTest::qWait(1500);  // the reveals have settled
    const QImage image = f.view.grabWindow();
    // The track beside the knob: on the left of an "on" switch, the right of an "off" one.
    const auto trackColour = [&f, &image](const QString& toggle, double x) {
        // The indicator is the control's own track item, reached through the property that Qt
        // Quick Controls gives a switch.
        QQuickItem* indicator = QmlSnippetView::find(f.item(toggle), u"toggleSwitch"_s)
                                    ->property("indicator").value<QQuickItem*>();
        const QPointF at = indicator->mapToScene(QPointF(x * indicator->width(), indicator->height() / 2));
        // Scene positions are in logical pixels and the picture is in device pixels. At a ratio of
        // 2 the point (100, 50) is read at (200, 100).
        return image.pixelColor((at * image.devicePixelRatio()).toPoint());
    };
    const QColor on = trackColour(u"launchpadKeyToggle"_s, 0.15);
    const QColor off = trackColour(u"pinchToggle"_s, 0.85);
    // On is the accent, brighter than the faint off track.
    QVERIFY2(on.blue() > on.red() + 80 && on.lightness() > off.lightness(),
             qPrintable(u"on %1, off %2"_s.arg(on.name(), off.name())));
}

void TestOnboardingView::permissionCardsShowThePolledState()
{
    ViewFixture f;
    f.model.setStep(Step::permissions);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QTRY_VERIFY(f.flow.isActive());
    QQuickItem* access = f.item(u"accessibilityCard"_s);
    QQuickItem* trackpad = f.item(u"trackpadCard"_s);
    QVERIFY(access && trackpad);
    QCOMPARE(access->property("isGranted").toBool(), false);
    QCOMPARE(trackpad->property("isGranted").toBool(), false);
    QCOMPARE(trackpad->property("isOptional").toBool(), true);
    QCOMPARE(f.item(u"primaryButton"_s)->property("title").toString(), u"Not Now"_s);

    f.trusted = true;
    // This flag runs the other way round from trusted: the trackpad card counts as granted once
    // the system's own gesture is off.
    f.systemGesture = false;
    // Polling runs on the fixture's scheduler, so one second of its time passes without real
    // waiting and the cards can be compared straight away.
    f.scheduler.advance(std::chrono::seconds(1));
    QCOMPARE(access->property("isGranted").toBool(), true);
    QCOMPARE(trackpad->property("isGranted").toBool(), true);
    QCOMPARE(f.item(u"primaryButton"_s)->property("title").toString(), u"Continue"_s);
    // Granting everything changes the button's title but must not turn the page by itself.
    QCOMPARE(f.model.step(), Step::permissions);

    // Hidden, the view stops polling.
    f.view.hide();
    QTRY_VERIFY(!f.flow.isActive());
}

void TestOnboardingView::readyButtonOpensTheLauncher()
{
    ViewFixture f;
    f.model.setStep(Step::ready);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QQuickItem* button = f.item(u"openLauncherButton"_s);
    QVERIFY(button);
    QTest::qWait(1800);  // revealed after 0.55 s
    f.clickCentre(button);
    QCOMPARE(f.finishes, QList<bool>{true});
}

void TestOnboardingView::folderDemoMakesAFolder()
{
    ViewFixture f;
    // Twelve apps are more than the demo can use, which is what puts its limit of nine icons to
    // the test. They are only URLs; no such bundles are created.
    for (int i = 0; i < 12; ++i) {
        LaunchItem app;
        app.url = QUrl::fromLocalFile(u"/Applications/App %1.app"_s.arg(i));
        f.apps.append(app);
    }
    f.model.setStep(Step::organize);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QQuickItem* target = f.item(u"folderIcon1"_s);
    QQuickItem* dragged = f.item(u"folderIcon5"_s);
    QVERIFY(target && dragged);
    QVERIFY(!f.item(u"folderIcon9"_s));  // at most nine icons
    // The starting state, opaque and away from the target, is checked first, because the later
    // checks prove a change only if it held.
    QCOMPARE(dragged->opacity(), 1.0);
    QVERIFY(dragged->position() != target->position());

    // 2.9 s into the cycle the dragged icon has gone into the target's folder.
    QObject* loop = f.item(u"folderStage"_s)->property("loop").value<QObject*>();
    // The 5 s limit leaves room for the 2.9 s that the fold takes and for a slow start.
    QTRY_VERIFY_WITH_TIMEOUT(loop->property("folded").toBool(), 5000);
    QTRY_COMPARE(dragged->opacity(), 0.0);
    QTRY_VERIFY(qAbs(QmlSnippetView::find(target, u"miniFolder"_s)->opacity() - 1) < 0.01);
    QCOMPARE(QmlSnippetView::find(target, u"miniFolder"_s)->childItems().size(), 3);  // two icons and the repeater
    // Both positions come from running animations, so less than one pixel apart counts as the same
    // place.
    QTRY_VERIFY((dragged->position() - target->position()).manhattanLength() < 1);
    // In the folder every icon stands level.
    QTRY_VERIFY(qAbs(f.item(u"folderIcon0"_s)->rotation()) < 0.01);
    QVERIFY(qAbs(f.item(u"folderIcon3"_s)->rotation()) < 0.01);
}

// The tests open windows and grab them, so they need a main function that creates a GUI
// application.
QTEST_MAIN(TestOnboardingView)
#include "tst_OnboardingView.moc"
