/*
 * Reads the pointer and screens of the running desktop session live.
 */
#pragma once

#include "PointerSource.h"

class SystemPointerSource final : public PointerSource {
public:
    QPointF position() const override;
    bool isButtonHeld() const override;
    QList<QRectF> screenFrames() const override;
};
