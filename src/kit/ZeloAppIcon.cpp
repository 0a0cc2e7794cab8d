/*
 * Builds the icon by drawing the mark twice: once as a blurred silhouette for the shadow, then
 * sharp on top.
 */
#include "ZeloAppIcon.h"

#include "ImageBlur.h"

#include <QPainter>

QImage ZeloAppIcon::image() const
{
    const int markSide = int(ZeloMark::body);
    // (1024 - 824) / 2 leaves 100 pixels on each side for the shadow to spread into.
    const int margin = (side - markSide) / 2;
    const QImage mark = ZeloMark::image(variant, ZeloMark::Palette::Spectrum, markSide);

    // Black at 0.45 in the mark's shape, blurred by 24 and moved 14 down.
    QImage shadow(side, side, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter painter(&shadow);
        painter.drawImage(margin, margin + 14, mark);
        // SourceIn keeps the mark's alpha and replaces its colours, turning it into a silhouette.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(shadow.rect(), QColor::fromRgbF(0, 0, 0, 0.45f));
    }
    ImageBlur::gaussian(shadow, 24);

    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.drawImage(0, 0, shadow);
    painter.drawImage(margin, margin, mark);
    return icon;
}
