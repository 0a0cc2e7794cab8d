/*
 * Grabs key combinations on every root window of the display and reports their presses and
 * releases through onStroke. A combination enters m_grabbed once the server has accepted it, and
 * the event filter consumes just the strokes found there. The server matches modifiers exactly, so
 * each combination is grabbed once for every state of Caps Lock and Num Lock, and the filter
 * strips those bits again before its look-up. Built without XCB, the methods grab nothing and let
 * every event pass.
 */
#include "X11KeyGrabber.h"

#include "VirtualKeyCodes.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#ifdef ZELO_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

Q_LOGGING_CATEGORY(lcKeyGrabs, "com.zelo.launch.activation")

namespace {

// The modifiers fill the low 16 bits, so they cannot run into the key code: key 38 with Control
// (0x04) becomes 38 * 65536 + 4 = 2490372.
quint64 grabKey(quint32 keyCode, quint16 modifiers)
{
    return (quint64(keyCode) << 16) | modifiers;
}

#ifdef ZELO_HAVE_XCB

constexpr quint32 numLockKeysym = 0xFF7F;
constexpr quint16 defaultNumLockMask = 0x10;  // Mod2

// Gives nullptr before the application object exists and on a platform other than X11. The
// connection belongs to Qt, so callers must not close it.
xcb_connection_t* connection()
{
    if (!qGuiApp)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

QList<xcb_window_t> roots(xcb_connection_t* connection)
{
    QList<xcb_window_t> windows;
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem; xcb_screen_next(&screens))
        windows.append(screens.data->root);
    return windows;
}

// XCB allocates its replies with malloc, so they have to be released with free and not with
// delete.
template<typename Reply>
struct FreeReply {
    void operator()(Reply* reply) const { std::free(reply); }
};

template<typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply<Reply>>;

#endif

} // namespace

X11KeyGrabber::~X11KeyGrabber()
{
    // The application object may be destroyed before this one; then there is no filter list left
    // to leave.
    if (m_filterInstalled && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11KeyGrabber::ensureFilter()
{
    if (!m_filterInstalled && QCoreApplication::instance()) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_filterInstalled = true;
    }
    return m_filterInstalled;
}

#ifdef ZELO_HAVE_XCB

// Finds which of the eight modifier bits Num Lock is bound to, as that depends on the keyboard
// mapping. The caller must have checked that there is a connection. The result is cached, so a
// later change of the mapping is not noticed.
quint16 X11KeyGrabber::numLockMask()
{
    if (m_numLockMask)
        return m_numLockMask;
    // Set before the queries, so the usual mask stands if the mapping cannot be read or binds no
    // Num Lock key.
    m_numLockMask = defaultNumLockMask;
    xcb_connection_t* x = connection();
    const QList<quint32> numLockCodes = keyCodes(numLockKeysym);
    ReplyPointer<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(x, xcb_get_modifier_mapping(x), nullptr));
    if (!mapping)
        return m_numLockMask;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    // The reply is a flat array of eight rows with perModifier codes each. A match in row 4 gives
    // 1 << 4 = 0x10.
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int index = 0; index < perModifier; ++index) {
            if (numLockCodes.contains(codes[modifier * perModifier + index]))
                m_numLockMask = quint16(1u << modifier);
        }
    }
    return m_numLockMask;
}

// With Num Lock on 0x10 the variants are 0, 0x02, 0x10 and 0x12. Grabbing and ungrabbing must both
// use this list, or some variants would stay grabbed.
QList<quint16> X11KeyGrabber::lockVariants()
{
    const quint16 numLock = numLockMask();
    return {0, VirtualKeyCodes::xLock, numLock, quint16(VirtualKeyCodes::xLock | numLock)};
}

// All or nothing: true means that every variant is held on every root. A key code above 255 is
// turned away because it would be cut off in the 8-bit xcb_keycode_t. Grabbing a recorded
// combination again succeeds without a new request.
bool X11KeyGrabber::grab(quint32 keyCode, quint16 modifiers)
{
    xcb_connection_t* x = connection();
    if (!x || keyCode > 255) {
        qCInfo(lcKeyGrabs) << "No X11 display: key" << keyCode << "not grabbed";
        return false;
    }
    if (m_grabbed.contains(grabKey(keyCode, modifiers)))
        return true;
    ensureFilter();
    // All requests are sent before the first answer is awaited, which avoids a separate wait for
    // each of the four variants per root.
    QList<xcb_void_cookie_t> cookies;
    for (xcb_window_t root : roots(x)) {
        for (quint16 variant : lockVariants())
            cookies.append(xcb_grab_key_checked(x, 0, root, modifiers | variant, xcb_keycode_t(keyCode),
                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    bool refused = false;
    // The loop goes on after a refusal, so that each cookie is checked and each error is freed.
    for (xcb_void_cookie_t cookie : std::as_const(cookies)) {
        if (xcb_generic_error_t* error = xcb_request_check(x, cookie)) {
            refused = true;
            std::free(error);
        }
    }
    if (refused) {
        qCWarning(lcKeyGrabs) << "Key" << keyCode << "with modifiers" << Qt::hex << modifiers
                              << "is held by another client; not grabbed";
        // The server may have granted some variants and refused others. Releasing them all leaves
        // no half-held combination behind; ungrabbing one that this client does not hold has no
        // effect.
        for (xcb_window_t root : roots(x)) {
            for (quint16 variant : lockVariants())
                xcb_ungrab_key(x, xcb_keycode_t(keyCode), root, modifiers | variant);
        }
        xcb_flush(x);
        return false;
    }
    m_grabbed.insert(grabKey(keyCode, modifiers));
    return true;
}

// A combination that is not recorded is ignored. Without a connection the record is left as it
// was, since the test stops before the removal.
void X11KeyGrabber::ungrab(quint32 keyCode, quint16 modifiers)
{
    xcb_connection_t* x = connection();
    if (!x || !m_grabbed.remove(grabKey(keyCode, modifiers)))
        return;
    for (xcb_window_t root : roots(x)) {
        for (quint16 variant : lockVariants())
            xcb_ungrab_key(x, xcb_keycode_t(keyCode), root, modifiers | variant);
    }
    xcb_flush(x);
}

QList<quint32> X11KeyGrabber::keyCodes(quint32 keysym) const
{
    xcb_connection_t* x = connection();
    if (!x)
        return {};
    const xcb_setup_t* setup = xcb_get_setup(x);
    // Both ends count: a range of 8 to 255 gives 248 codes, which still fits the 8-bit count of
    // the request.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    ReplyPointer<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(x, xcb_get_keyboard_mapping(x, setup->min_keycode, quint8(count)), nullptr));
    if (!mapping)
        return {};
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    QList<quint32> codes;
    for (int code = 0; code < count; ++code) {
        for (int column = 0; column < perCode; ++column) {
            if (keysyms[code * perCode + column] == keysym) {
                codes.append(quint32(setup->min_keycode + code));
                // One key can carry the same symbol in several columns; leaving the row here lists
                // its code once.
                break;
            }
        }
    }
    return codes;
}

bool X11KeyGrabber::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (m_grabbed.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client rather than by the server; without the
    // mask such an event would match neither type.
    const quint8 type = event->response_type & 0x7F;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    // The low eight bits are the modifiers; the mouse buttons above them are dropped. Caps Lock
    // stays in the reported state but not in the look-up: Super with both locks, 0x52, is reported
    // as 0x42 and looked up as 0x40.
    const quint16 state = key->state & ~m_numLockMask & 0xFF;
    const quint16 modifiers = state & ~VirtualKeyCodes::xLock;
    if (!m_grabbed.contains(grabKey(key->detail, modifiers)))
        return false;
    KeyStroke stroke{key->detail, state, type == XCB_KEY_PRESS, false};
    // Auto-repeat reaches the client as a release and a press with one time stamp.
    if (stroke.isPress) {
        // A release at time 1000 followed by a press at 1000 is a repeat; a press at 1080 is a new
        // stroke. Zero is excluded because it is also the default for a key with no release yet.
        stroke.isRepeat = m_lastRelease.value(key->detail, 0) == key->time && key->time != 0;
    } else {
        m_lastRelease.insert(key->detail, key->time);
    }
    if (onStroke)
        onStroke(stroke);
    // A grabbed stroke is consumed even when no handler is set, so Qt does not deliver it to a
    // window as well.
    return true;
}

#else

bool X11KeyGrabber::grab(quint32, quint16)
{
    return false;
}

void X11KeyGrabber::ungrab(quint32, quint16)
{
}

QList<quint32> X11KeyGrabber::keyCodes(quint32) const
{
    return {};
}

bool X11KeyGrabber::nativeEventFilter(const QByteArray&, void*, qintptr*)
{
    return false;
}

quint16 X11KeyGrabber::numLockMask()
{
    return 0;
}

QList<quint16> X11KeyGrabber::lockVariants()
{
    return {0};
}

#endif
