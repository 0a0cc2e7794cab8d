/*
 * Speaks to the window manager over the X connection that Qt opened. What it wants to know it
 * reads from properties of the root window; what it asks for it sends as client messages to the
 * root, where the window manager listens. Hints are the exception: for a window not yet visible
 * they are written as properties of the window itself. No state is kept between calls, so each
 * public method fetches the connection and the atoms anew, and without a connection it does
 * nothing or reports nothing.
 */
#include "X11WindowManager.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef ZELO_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>
#endif

WindowManager& WindowManager::system()
{
    static X11WindowManager manager;
    return manager;
}

#ifdef ZELO_HAVE_XCB

namespace {

constexpr quint32 everyDesktop = 0xFFFFFFFF;
constexpr quint32 stateRemove = 0;
constexpr quint32 stateAdd = 1;
// Source indication of a request made on the user's behalf, as a pager or
// a launcher makes it; window managers honour it over focus-stealing rules.
constexpr quint32 sourceUserAgent = 2;

xcb_connection_t* connection()
{
    if (!qGuiApp)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Takes the root of the first screen; other screens of the display are not consulted.
xcb_window_t rootWindow(xcb_connection_t* x)
{
    return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
}

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// The 0 asks the server to create the atom if nobody has used the name yet, so XCB_ATOM_NONE comes
// back just when the request fails.
xcb_atom_t atom(xcb_connection_t* x, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, quint16(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property of 32-bit values; empty when absent or of another type.
QList<quint32> property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    // The length is counted in 32-bit units, so at most 4096 values are read.
    std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, name, type, 0, 4096), nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // The reply gives its length in bytes: 12 bytes are three values.
    return QList<quint32>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// The data must not exceed five values, the room in a client message; those not given stay 0. The
// message is only queued, and the caller has to flush.
void sendToRoot(xcb_connection_t* x, xcb_window_t window, xcb_atom_t type, std::initializer_list<quint32> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    int index = 0;
    for (quint32 value : data)
        event.data.data32[index++] = value;
    // Window managers select for these two event masks on the root, so a message sent with them
    // reaches the window manager.
    xcb_send_event(x, 0, rootWindow(x), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// Looks first among Qt's own windows, then at the process id the window declares, which also
// covers windows of this process that Qt does not list. A window without a process id counts as
// another app's.
bool isOwnWindow(xcb_connection_t* x, xcb_window_t window)
{
    for (QWindow* own : QGuiApplication::allWindows()) {
        // The handle is tested first because winId() would create a native window for one that has
        // none.
        if (own->handle() && own->winId() == window)
            return true;
    }
    const QList<quint32> pid = property(x, window, atom(x, "_NET_WM_PID"), XCB_ATOM_CARDINAL);
    return !pid.isEmpty() && pid.first() == quint32(::getpid());
}

} // namespace

void X11WindowManager::applyHints(QWindow& window, const Hints& hints)
{
    xcb_connection_t* x = connection();
    if (!x)
        return;
    // winId() creates the native window if needed, so there is something to set properties on
    // before the first show.
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t state = atom(x, "_NET_WM_STATE");
    const xcb_atom_t desktop = atom(x, "_NET_WM_DESKTOP");
    const QList<std::pair<xcb_atom_t, bool>> wanted{
        {atom(x, "_NET_WM_STATE_ABOVE"), hints.stayOnTop},
        {atom(x, "_NET_WM_STATE_STICKY"), hints.allDesktops},
        {atom(x, "_NET_WM_STATE_SKIP_TASKBAR"), hints.skipTaskbar},
        {atom(x, "_NET_WM_STATE_SKIP_PAGER"), hints.skipTaskbar},
    };
    if (window.isVisible()) {
        // A mapped window's state belongs to the window manager: ask it.
        for (const auto& [name, on] : wanted)
            sendToRoot(x, id, state, {on ? stateAdd : stateRemove, name, 0, sourceUserAgent, 0});
        if (hints.allDesktops)
            sendToRoot(x, id, desktop, {everyDesktop, sourceUserAgent, 0, 0, 0});
        xcb_flush(x);
        return;
    }
    // Before mapping the client sets the properties itself; the toolkit keeps
    // the states it does not manage when it maps the window.
    QList<quint32> states = property(x, id, state, XCB_ATOM_ATOM);
    // Each name is removed before it may be added, so it appears once at most, and states not
    // listed in wanted survive. Fullscreen and above, with just skipTaskbar wanted, become
    // fullscreen, skip-taskbar and skip-pager.
    for (const auto& [name, on] : wanted) {
        states.removeAll(name);
        if (on)
            states.append(name);
    }
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, quint32(states.size()),
                        states.constData());
    // The property is deleted when not wanted, because a value left from an earlier call would
    // still put the window on every desktop.
    if (hints.allDesktops)
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &everyDesktop);
    else
        xcb_delete_property(x, id, desktop);
    xcb_flush(x);
}

std::optional<WindowManager::WindowId> X11WindowManager::activeWindowOfOtherApp() const
{
    xcb_connection_t* x = connection();
    if (!x)
        return std::nullopt;
    const QList<quint32> active = property(x, rootWindow(x), atom(x, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    // The root names window 0 when nothing is active, so an empty list and a zero both mean that
    // there is no window to report.
    if (active.isEmpty() || active.first() == XCB_WINDOW_NONE || isOwnWindow(x, active.first()))
        return std::nullopt;
    return active.first();
}

bool X11WindowManager::isOpen(WindowId window) const
{
    xcb_connection_t* x = connection();
    return x && property(x, rootWindow(x), atom(x, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW).contains(quint32(window));
}

// This is a request without an answer: the window manager may decline it, and the caller is not
// told.
void X11WindowManager::activate(WindowId window)
{
    xcb_connection_t* x = connection();
    if (!x)
        return;
    sendToRoot(x, xcb_window_t(window), atom(x, "_NET_ACTIVE_WINDOW"), {sourceUserAgent, XCB_CURRENT_TIME, 0, 0, 0});
    xcb_flush(x);
}

#else

// Built without XCB, the answers are the same as with no X11 display.
void X11WindowManager::applyHints(QWindow&, const Hints&) {}
std::optional<WindowManager::WindowId> X11WindowManager::activeWindowOfOtherApp() const { return std::nullopt; }
bool X11WindowManager::isOpen(WindowId) const { return false; }
void X11WindowManager::activate(WindowId) {}

#endif
