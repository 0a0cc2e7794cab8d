#pragma once

class QImage;

// Saturation, brightness and contrast in one pass over the unpremultiplied
// colours: grey is mixed towards or away by the saturation, the brightness
// is added, then the contrast scales around mid-grey. Any thread.
struct ColorControls {
    double saturation = 1;
    double brightness = 0;
    double contrast = 1;

    QImage apply(const QImage& image) const;
};
