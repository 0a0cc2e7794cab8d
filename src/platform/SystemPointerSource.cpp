/*
 * Answers questions about the pointer and screens at the moment of the call, keeping no state.
 * Position and screens come from Qt, while held buttons are asked of the X server where there is
 * one and of Qt otherwise.
 */
#include "SystemPointerSource.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#ifdef ZELO_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

const PointerSource& PointerSource::system()
{
    static SystemPointerSource source;
    return source;
}

QPointF SystemPointerSource::position() const
{
    return QCursor::pos();
}

bool SystemPointerSource::isButtonHeld() const
{
#ifdef ZELO_HAVE_XCB
    // Null before the application object exists or on a platform other than X11; both lead to Qt's
    // answer below.
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        xcb_connection_t* connection = x11->connection();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_query_pointer_reply_t* reply =
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
        if (!reply)
            return false;
        // Buttons 4 and 5 are left out, since X11 reports wheel steps as those.
        constexpr quint16 buttons = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3;
        const bool held = reply->mask & buttons;
        // An xcb reply belongs to the caller and is released with free().
        std::free(reply);
        return held;
    }
#endif
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

QList<QRectF> SystemPointerSource::screenFrames() const
{
    QList<QRectF> frames;
    for (const QScreen* screen : QGuiApplication::screens())
        frames.append(QRectF(screen->geometry()));
    return frames;
}
