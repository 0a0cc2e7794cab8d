#pragma once

#include <QImage>

// A Gaussian blur of a premultiplied ARGB image, approximated by three box
// blurs per direction; the blur that the mark's and the panels' soft layers
// need without a compositor.
class ImageBlur {
public:
    // sigma in pixels; 0 or less leaves the image as it is.
    static void gaussian(QImage& image, qreal sigma);
};
