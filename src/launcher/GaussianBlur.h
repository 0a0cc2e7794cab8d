#pragma once

class QImage;

// A separable Gaussian blur whose edges repeat outward, so the border of the
// picture keeps its colour instead of fading to transparent. Any thread.
namespace GaussianBlur {

// Taps reach three sigmas to each side.
int radius(double sigma);

// Returns the image blurred with the given sigma in pixels, in the format
// ARGB32 premultiplied; a sigma at or below 0 only converts.
QImage apply(const QImage& image, double sigma);

} // namespace GaussianBlur
