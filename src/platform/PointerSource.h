#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

// Where the pointer is on the desktop and the screens it can be on, in the
// desktop's coordinates (y grows downward).
class PointerSource {
public:
    virtual ~PointerSource() = default;

    virtual QPointF position() const = 0;
    // True while a mouse button is held anywhere on the desktop.
    virtual bool isButtonHeld() const = 0;
    // The screens' frames in the system's order.
    virtual QList<QRectF> screenFrames() const = 0;

    // QCursor and the application's screens.
    static const PointerSource& system();
};
