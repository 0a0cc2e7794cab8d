/*
 * Paints the mark onto a larger, transparent square.
 */
#include "AppIconImage.h"

#include "ZeloMark.h"

#include <QPainter>

namespace AppIconImage {

QImage render(const QString& paletteRawValue)
{
    const QImage mark =
        ZeloMark::image(ZeloMark::Variant::Launch, ZeloMark::paletteOrSpectrum(paletteRawValue), markSide);
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    // (1024 - 824) / 2 leaves 100 pixels clear on each side.
    const int margin = (side - markSide) / 2;
    painter.drawImage(margin, margin, mark);
    return icon;
}

} // namespace AppIconImage
