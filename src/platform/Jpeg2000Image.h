#pragma once

#include <QByteArrayView>
#include <QImage>

// Decodes a JPEG 2000 image (a JP2 file or a bare codestream) held in
// memory, through OpenJPEG. Safe to call from any thread.
class Jpeg2000Image {
public:
    // Whether the bytes begin as a JP2 file or a codestream does.
    static bool recognizes(QByteArrayView data);

    // The image at the lowest of its stored resolutions that still covers
    // wantedPixels on both sides (the full one when none smaller does, or
    // when none is wanted): a
    // large image is decoded only as far as needed. Grey, grey with alpha,
    // RGB and RGB with alpha are read; anything else, a damaged image or
    // one of more than maximumPixels a side, gives a null image.
    static QImage decode(QByteArrayView data, int wantedPixels = 0);

    static constexpr int maximumPixels = 8192;
};
