/*
 * Types keys with xdotool on a live X11 display to check that grabbed keys reach their holder and
 * that a key held by another client is refused. Without such a display or the tool, initTestCase
 * skips the whole class. The tests share the grabs behind SharedKeyGrabs::system(), so they keep
 * registrations local and a grab ends with its test.
 */
#include "OtherXClient.h"
#include "SharedKeyGrabs.h"
#include "VirtualKeyCodes.h"
#include "Xdotool.h"

#include <QGuiApplication>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

namespace {

// These are key codes, not keysyms; the last test checks that keysym 0xFFC1 maps to 70.
constexpr quint32 f4 = 70;
constexpr quint32 f5 = 71;

} // namespace

class TestX11KeyGrabber : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            QSKIP("needs an X11 display");
        if (!Xdotool::isInstalled())
            QSKIP("needs xdotool");
    }

    void aGrabbedKeyReachesTheHolderAndOthersPass()
    {
        SharedKeyGrabs& grabs = SharedKeyGrabs::system();
        QList<KeyStroke> strokes;
        // Declared after strokes, so it is destroyed first and the callback never outlives the
        // list it refers to.
        auto registration = grabs.add(f4, 0, [&](const KeyStroke& stroke) { strokes.append(stroke); });
        QVERIFY(registration);

        Xdotool::send({u"key"_qs, u"F4"_qs});
        QTRY_COMPARE(strokes.size(), 2);
        QVERIFY(strokes[0].isPress && !strokes[0].isRepeat);
        QVERIFY(!strokes[1].isPress);

        Xdotool::send({u"key"_qs, u"shift+F4"_qs, u"F3"_qs, u"F4"_qs});
        QTRY_COMPARE(strokes.size(), 4);  // only the plain F4
        // Caps Lock is masked out, as it may be on.
        QCOMPARE(strokes[2].state & ~VirtualKeyCodes::xLock, 0);

        registration.reset();
        Xdotool::send({u"key"_qs, u"F4"_qs});
        // Absence can't be awaited, so a stray stroke gets 200 ms to arrive.
        QTest::qWait(200);
        QCOMPARE(strokes.size(), 4);
    }

    void aKeyHeldByAnotherClientIsRefusedCleanly()
    {
        OtherXClient other;
        QVERIFY(other.grabKey(f5, VirtualKeyCodes::xControl));
        SharedKeyGrabs& grabs = SharedKeyGrabs::system();
        QVERIFY(!grabs.add(f5, VirtualKeyCodes::xControl, [](const KeyStroke&) {}));
        QCOMPARE(grabs.grabCount(), 0);
        // The other variants were let go: the same key with Shift still grabs.
        auto shifted = grabs.add(f5, VirtualKeyCodes::xShift, [](const KeyStroke&) {});
        QVERIFY(shifted);
    }

    void theLaunchKeysymHasAKeyCodeWhereTheKeyboardMapsIt()
    {
        const QList<quint32> f4Codes = SharedKeyGrabs::system().grabber().keyCodes(0xFFC1);  // F4
        QVERIFY(f4Codes.contains(f4));
    }
};

QTEST_MAIN(TestX11KeyGrabber)
#include "tst_X11KeyGrabber.moc"
