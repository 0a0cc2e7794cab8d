#include "SharedKeyGrabs.h"
#include "VirtualKeyCodes.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

constexpr quint32 f4 = 70;
constexpr quint32 f5 = 71;

void xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    QVERIFY2(process.waitForFinished(5000) && process.exitCode() == 0, qPrintable(process.readAllStandardError()));
}

// Another client on the same display, holding a key.
class OtherClient {
public:
    OtherClient() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~OtherClient() { xcb_disconnect(m_connection); }

    bool grab(quint32 keyCode, quint16 modifiers)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        xcb_generic_error_t* error = xcb_request_check(
            m_connection, xcb_grab_key_checked(m_connection, 0, root, modifiers, xcb_keycode_t(keyCode),
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return !error;
    }

private:
    xcb_connection_t* m_connection;
};

} // namespace

class TestX11KeyGrabber : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            QSKIP("needs an X11 display");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("needs xdotool");
    }

    void aGrabbedKeyReachesTheHolderAndOthersPass()
    {
        SharedKeyGrabs& grabs = SharedKeyGrabs::system();
        QList<KeyStroke> strokes;
        auto registration = grabs.add(f4, 0, [&](const KeyStroke& stroke) { strokes.append(stroke); });
        QVERIFY(registration);

        xdotool({u"key"_qs, u"F4"_qs});
        QTRY_COMPARE(strokes.size(), 2);
        QVERIFY(strokes[0].isPress && !strokes[0].isRepeat);
        QVERIFY(!strokes[1].isPress);

        xdotool({u"key"_qs, u"shift+F4"_qs, u"F3"_qs, u"F4"_qs});
        QTRY_COMPARE(strokes.size(), 4);  // only the plain F4
        QCOMPARE(strokes[2].state & ~VirtualKeyCodes::xLock, 0);

        registration.reset();
        xdotool({u"key"_qs, u"F4"_qs});
        QTest::qWait(200);
        QCOMPARE(strokes.size(), 4);
    }

    void aKeyHeldByAnotherClientIsRefusedCleanly()
    {
        OtherClient other;
        QVERIFY(other.grab(f5, VirtualKeyCodes::xControl));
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
