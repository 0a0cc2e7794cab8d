/*
 * Wraps each brand colour in a QVariant for QML to read.
 */
#include "BrandColors.h"

#include "ZeloMark.h"

QVariantList BrandColors::spectrum()
{
    QVariantList colors;
    for (const QColor& color : ZeloMark::spectrum())
        colors.append(color);
    return colors;
}
