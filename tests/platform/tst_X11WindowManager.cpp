/*
 * Runs X11WindowManager against a live X server, with a second connection, OtherClient, on the
 * other side. That client reads the properties that end up on a window, publishes on the root
 * window what a window manager would, and catches the messages sent there. The server does not
 * order requests across connections, so OtherClient makes a round trip after each change that the
 * manager must see or that must precede its requests. Tests therefore publish or listen first and
 * call the manager afterwards.
 */
#include "X11WindowManager.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

Q_DECLARE_METATYPE(WindowManager::Hints)

namespace {

// Another client on the display: it reads what the app set and plays the
// window manager where a test needs one, without taking over the display.
class OtherClient {
public:
    OtherClient()
        : m_x(xcb_connect(nullptr, nullptr))
        , m_root(xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root)
    {
    }
    ~OtherClient()
    {
        xcb_delete_property(m_x, m_root, atom("_NET_ACTIVE_WINDOW"));
        xcb_delete_property(m_x, m_root, atom("_NET_CLIENT_LIST"));
        xcb_disconnect(m_x);
    }

    // Asks the server and waits for the reply. The 0 means that an unknown name is created rather
    // than refused, so XCB_ATOM_NONE comes back only when the request fails.
    xcb_atom_t atom(const char* name)
    {
        auto* reply = xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, quint16(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    }

    // Empty when absent.
    QList<quint32> property(xcb_window_t window, const char* name, xcb_atom_t type)
    {
        // The length of 1024 counts units of four bytes, so at most 1024 values are read. The 0
        // after the connection leaves the property in place.
        auto* reply = xcb_get_property_reply(m_x, xcb_get_property(m_x, 0, window, atom(name), type, 0, 1024), nullptr);
        QList<quint32> values;
        // An absent property still gets a reply, with format 0 and no type. Checking both also
        // keeps data of another kind from being read as 32-bit values.
        if (reply && reply->format == 32 && reply->type == type) {
            const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
            // The length is in bytes: four atoms report 16, which gives 4 values. They are copied
            // because the data lies inside the reply that is freed next.
            values = QList<quint32>(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }

    QList<quint32> states(xcb_window_t window) { return property(window, "_NET_WM_STATE", XCB_ATOM_ATOM); }

    xcb_window_t makeWindow()
    {
        const xcb_window_t window = xcb_generate_id(m_x);
        // The window is never mapped; the tests only need an id that belongs to another client.
        // The server destroys it when this connection closes.
        xcb_create_window(m_x, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        // The focus itself does not matter. Waiting for any reply sends the queued requests and
        // proves that the server has handled them, so the manager can't look for the window before
        // it exists.
        std::free(xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr));
        return window;
    }

    // What a window manager publishes: the active window and the managed ones.
    void publish(xcb_window_t active, const QList<quint32>& clients)
    {
        xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1,
                            &active);
        // An empty list still sets the property, with no elements, which is how a test says that
        // no window is managed any more.
        xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 32,
                            quint32(clients.size()), clients.constData());
        std::free(xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr));
    }

    // Hears the requests sent to the root window, as a window manager would.
    void listenToRoot()
    {
        // Several clients may select this mask at once, whereas the redirect mask of a real window
        // manager is granted to only one. Listening thus works beside a running window manager.
        const quint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, m_root, XCB_CW_EVENT_MASK, &mask);
        // A round trip: the server has the selection before the app sends.
        std::free(xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr));
    }

    // The next client message of that type, within a few seconds.
    std::optional<xcb_client_message_event_t> nextMessage(xcb_atom_t type)
    {
        // Up to 200 tries 10 ms apart make about two seconds. qWait lets Qt's event loop run in
        // between, which a blocking wait in xcb would hold up, as the app under test lives in the
        // same process.
        for (int attempt = 0; attempt < 200; ++attempt) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_x)) {
                std::optional<xcb_client_message_event_t> message;
                // The top bit marks events that a client sent, which client messages are. Without
                // the mask, they would not compare equal to the plain type.
                if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
                    if (client->type == type)
                        message = *client;
                }
                // The caller owns the polled event. The match was copied out before this; events
                // of other types are dropped and can't be asked for later.
                std::free(event);
                if (message)
                    return message;
            }
            QTest::qWait(10);
        }
        return std::nullopt;
    }

private:
    // Must stay before m_root: members are initialised in the order of declaration, and m_root is
    // found through this connection.
    xcb_connection_t* m_x;
    xcb_window_t m_root;
};

} // namespace

class TestX11WindowManager : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            QSKIP("needs an X11 display");
    }

    // The hints set before the window shows survive the toolkit's mapping,
    // and a later show with other hints replaces them.
    void hintsReachTheShownWindow_data()
    {
        QTest::addColumn<WindowManager::Hints>("hints");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QList<quint32>>("desktop");
        // All desktops are written as 0xFFFFFFFF. In the rows below, an empty desktop list means
        // that the property must be absent.
        QTest::newRow("full screen") << WindowManager::Hints{true, true, true}
                                     << QStringList{"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY",
                                                    "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}
                                     << QList<quint32>{0xFFFFFFFF};
        // The third flag alone accounts for two states, taskbar and pager.
        QTest::newRow("window, out of the taskbar")
            << WindowManager::Hints{false, false, true}
            << QStringList{"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"} << QList<quint32>{};
        QTest::newRow("window in the taskbar") << WindowManager::Hints{} << QStringList{} << QList<quint32>{};
    }

    void hintsReachTheShownWindow()
    {
        QFETCH(WindowManager::Hints, hints);
        QFETCH(QStringList, states);
        QFETCH(QList<quint32>, desktop);
        OtherClient other;
        X11WindowManager manager;
        QWindow window;
        window.resize(200, 100);
        // A first show with every hint, then hidden: the next show's hints win.
        manager.applyHints(window, {true, true, true});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.hide();

        manager.applyHints(window, hints);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QList<quint32> expected;
        for (const QString& state : states)
            expected.append(other.atom(qPrintable(state)));
        QList<quint32> set = other.states(xcb_window_t(window.winId()));
        const QList<quint32> managed{other.atom("_NET_WM_STATE_ABOVE"), other.atom("_NET_WM_STATE_STICKY"),
                                     other.atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                     other.atom("_NET_WM_STATE_SKIP_PAGER")};
        // The toolkit or a window manager may add states of its own, such as focus. Only the four
        // that the hints control are compared.
        set.removeIf([&](quint32 state) { return !managed.contains(state); });
        // Atom numbers depend on the order in which names were first used on the server, so both
        // lists are sorted before the comparison.
        std::sort(set.begin(), set.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(set, expected);
        // For the window rows this also shows that the desktop value set for the first show has
        // been taken away again.
        QCOMPARE(other.property(xcb_window_t(window.winId()), "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL), desktop);
    }

    // Expects a display on which nobody has published an active window. The new window exists but
    // stands in no client list, so it does not count as open.
    void noWindowManagerKnowsNoActiveWindow()
    {
        OtherClient other;
        X11WindowManager manager;
        QCOMPARE(manager.activeWindowOfOtherApp(), std::nullopt);
        QVERIFY(!manager.isOpen(other.makeWindow()));
    }

    // The window of another app that the window manager calls active is
    // remembered, and activating it asks the window manager for it.
    void anotherAppsActiveWindowIsGivenBack()
    {
        OtherClient other;
        X11WindowManager manager;
        const xcb_window_t terminal = other.makeWindow();
        other.publish(terminal, {terminal});
        QCOMPARE(manager.activeWindowOfOtherApp(), WindowManager::WindowId(terminal));
        QVERIFY(manager.isOpen(terminal));

        // Listening has to start before activate: the server does not keep events for clients that
        // select them later.
        other.listenToRoot();
        manager.activate(terminal);
        const auto message = other.nextMessage(other.atom("_NET_ACTIVE_WINDOW"));
        QVERIFY(message);
        QCOMPARE(message->window, terminal);
        QCOMPARE(message->data.data32[0], 2u);  // on the user's behalf

        // The window still exists on the server and only the published list has changed, so isOpen
        // goes by the list.
        other.publish(terminal, {});
        QVERIFY(!manager.isOpen(terminal));
    }

    void ownWindowIsNoPreviousApp()
    {
        OtherClient other;
        X11WindowManager manager;
        QWindow own;
        // create makes the native window without showing it, which is enough for an id to publish.
        // It belongs to this app, so even as the active window it must not be reported.
        own.create();
        other.publish(xcb_window_t(own.winId()), {quint32(own.winId())});
        QCOMPARE(manager.activeWindowOfOtherApp(), std::nullopt);
    }
};

QTEST_MAIN(TestX11WindowManager)
#include "tst_X11WindowManager.moc"
