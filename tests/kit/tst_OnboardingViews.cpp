/*
 * Drives the onboarding pages as a user would, in real windows built from QML text. The tests find
 * items by object name, send them keys and clicks, and read the results back through QML
 * properties. They run in real time, so most waits poll for a state instead of expecting it at a
 * fixed moment, and the windows must be able to become visible and active.
 */
#include "QmlSnippetView.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

// Makes the statically linked Zelo.Kit module available to the snippets below.
Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)

namespace {

// The scaffold counts its signals in the properties primaries, backs and skips, which a test can
// read by name. The page follows step, so raising step to 1 swaps the welcome page for the
// permission page.
const QByteArray scaffoldQml = R"(
import QtQuick
import Zelo.Kit

OnboardingScaffold {
    id: scaffold
    width: 880; height: 600
    property int primaries: 0
    property int backs: 0
    property int skips: 0
    count: 6
    step: 0
    showsFooter: false
    accent: [BrandColors.spectrum[2], BrandColors.spectrum[3], BrandColors.spectrum[1]]
    primaryTitle: "Continue"
    onPrimary: primaries += 1
    onBack: backs += 1
    onSkip: skips += 1
    page: step === 0 ? welcomePage : permissionPage

    Component {
        id: welcomePage
        OnboardingWelcome {
            objectName: "welcome"
            title: "Welcome to Zelo Launch"
            message: "Every app, one gesture away."
            onStart: scaffold.step = 1
        }
    }
    Component {
        id: permissionPage
        Column {
            anchors.centerIn: parent
            width: 560
            spacing: 12
            OnboardingHeadline { width: 560; eyebrow: "Permissions"; title: "One quick permission"; message: "It only watches for two keys."; alignment: Qt.AlignHCenter }
            PermissionCard { objectName: "card"; width: 560; symbol: "accessibility"; tint: BrandColors.spectrum[1]; title: "Accessibility"; detail: "Lets the F4 key open Zelo Launch."; isGranted: true; actionTitle: "Allow" }
            PermissionCard { width: 560; symbol: "hand.pinch.fill"; tint: BrandColors.spectrum[3]; title: "Trackpad gesture"; detail: "Turn off the system pinch."; isOptional: true; actionTitle: "Open Trackpad" }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 14
                KeyCap { label: "F4"; keyWidth: 64 }
                PinchGlyph { width: 64; height: 64 }
            }
        }
    }
}
)";

} // namespace

class TestOnboardingViews : public QObject {
    Q_OBJECT

private slots:
    void stepDotsWidth();
    void welcomeThenFooterAndKeys();
    void welcomeRingWaitsForTheWindowsFirstFrame();
};

void TestOnboardingViews::stepDotsWidth()
{
    QmlSnippetView view("import Zelo.Kit\nStepDots { count: 5; index: 4 }\n");
    QVERIFY2(view.rootObject(), qPrintable(view.errors().value(0).toString()));
    QVERIFY(view.showAndWait());
    // Five dots make four small ones of 6, the current one of 20 and four gaps of 6, 68 in all.
    QTRY_COMPARE(view.rootObject()->implicitWidth(), 4 * 6 + 20 + 4 * 6.0);
}

void TestOnboardingViews::welcomeThenFooterAndKeys()
{
    QmlSnippetView view(scaffoldQml);
    QQuickItem* root = view.rootObject();
    QVERIFY2(root, qPrintable(view.errors().value(0).toString()));
    QVERIFY(view.showAndWait());
    view.requestActivate();
    // Key events go to the focused item of an active window, so the checks below would prove
    // nothing without this wait and the focus set after it.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    root->forceActiveFocus();

    // Without the footer the keys do nothing.
    QVERIFY(!view.item("footer")->isVisible());
    QTest::keyClick(&view, Qt::Key_Left);
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(root->property("backs").toInt(), 0);
    QCOMPARE(root->property("primaries").toInt(), 0);

    // The welcome page ends with its button, which moves on.
    QTRY_VERIFY_WITH_TIMEOUT(view.item("getStarted"), 4000);
    QTest::qWait(1200);
    // Set ZELO_KIT_GRAB to a path prefix to save pictures of the two pages for viewing; the checks
    // do not depend on it.
    if (!qEnvironmentVariableIsEmpty("ZELO_KIT_GRAB"))
        view.grabWindow().save(qEnvironmentVariable("ZELO_KIT_GRAB") + "-welcome.png");
    QQuickItem* start = view.item("getStarted");
    // The click needs window coordinates, so the button's centre is mapped from the item to the
    // scene.
    QTest::mouseClick(&view, Qt::LeftButton, {}, start->mapToScene(QPointF(start->width() / 2, start->height() / 2)).toPoint());
    QCOMPARE(root->property("step").toInt(), 1);

    // Moving to the next step does not bring up the footer here, because the snippet sets
    // showsFooter to a fixed false.
    root->setProperty("showsFooter", true);
    QTRY_VERIFY(view.item("footer")->isVisible());
    // The click and the page change may have moved the focus away from the scaffold, which handles
    // the keys.
    root->forceActiveFocus();
    QTest::keyClick(&view, Qt::Key_Left);
    QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Return);
    // Left was pressed twice, but the press with Shift must not count as going back.
    QCOMPARE(root->property("backs").toInt(), 1);
    QCOMPARE(root->property("primaries").toInt(), 1);
    root->setProperty("hasBack", false);
    QTest::keyClick(&view, Qt::Key_Left);
    // With hasBack off the key is ignored, so the count stays at 1.
    QCOMPARE(root->property("backs").toInt(), 1);
    QVERIFY(view.item("card")->property("isGranted").toBool());
    // The search starts at this card because the page holds a second PermissionCard, whose parts
    // may have the same names.
    QVERIFY(QmlSnippetView::find(view.item("card"), QLatin1String("allowed"))->isVisible());
    QTest::qWait(1500);
    if (!qEnvironmentVariableIsEmpty("ZELO_KIT_GRAB"))
        view.grabWindow().save(qEnvironmentVariable("ZELO_KIT_GRAB") + "-permissions.png");
}

void TestOnboardingViews::welcomeRingWaitsForTheWindowsFirstFrame()
{
    QmlSnippetView view("import Zelo.Kit\nOnboardingWelcome { width: 880; height: 600; title: \"Hi\"; message: \"There\" }\n");
    QQuickItem* root = view.rootObject();
    QVERIFY2(root, qPrintable(view.errors().value(0).toString()));
    auto* sequence = root->property("sequence").value<QObject*>();
    QQuickItem* ring = view.item("welcomeRing");

    // Made and filled, but not on screen yet: nothing plays unseen.
    QTest::qWait(300);
    QVERIFY(!sequence->property("running").toBool());
    QCOMPARE(ring->property("progress").toDouble(), 0.0);

    // The spy must exist before the window is shown, or it could miss the first frame.
    QSignalSpy swapped(&view, &QQuickWindow::frameSwapped);
    view.show();
    QVERIFY(swapped.wait(5000));
    QTRY_VERIFY(sequence->property("running").toBool());
    // The ring then draws itself in view, from empty.
    QVERIFY(ring->property("progress").toDouble() < 0.5);
    QTRY_COMPARE_WITH_TIMEOUT(ring->property("progress").toDouble(), 1.0, 3000);
}

QTEST_MAIN(TestOnboardingViews)
#include "tst_OnboardingViews.moc"
