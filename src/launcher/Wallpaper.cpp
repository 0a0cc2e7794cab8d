/*
 * Turns a picture file into a small blurred image and builds the key that names such a render. The
 * path is checked first, then the size is read before decoding, so that the reader can be asked
 * for the reduced picture. Blur and colour changes come last and work only on the pixels that
 * remain.
 */
#include "Wallpaper.h"

#include "BoundedFile.h"
#include "ColorControls.h"
#include "GaussianBlur.h"

#include <QImageIOHandler>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace Wallpaper {

namespace {

bool swapsAxes(QImageIOHandler::Transformations transformation)
{
    // The flag for a 270 degree turn contains the 90 degree bit, so both quarter turns match.
    return transformation.testFlag(QImageIOHandler::TransformationRotate90);
}

} // namespace

QSize thumbnailSize(const QSize& picture, const QSizeF& screen)
{
    const double longest = std::max(screen.width(), screen.height()) / 2;
    const int pictureLongest = std::max(picture.width(), picture.height());
    if (picture.isEmpty() || longest < 1 || pictureLongest <= longest)
        return picture;
    // A 5120x2880 picture on a 1512x982 screen has longest 756 and scale 756/5120, which gives
    // 756x425.
    const double scale = std::floor(longest) / pictureLongest;
    return QSize(std::max(1, int(std::lround(picture.width() * scale))),
                 std::max(1, int(std::lround(picture.height() * scale))));
}

std::optional<QImage> blurred(const QString& path, const QSizeF& screen, double sigma)
{
    // The reader opens the file itself: a FIFO or a device must not reach it.
    if (!BoundedFile::isRegular(path))
        return std::nullopt;
    QImageReader reader(path);
    reader.setAllocationLimit(allocationLimitMegabytes);
    reader.setAutoTransform(true);
    QSize stored = reader.size();
    if (!stored.isValid())
        return std::nullopt;
    // The scaled size is that of the stored picture, before any rotation.
    const bool swapped = swapsAxes(reader.transformation());
    // A picture stored as 4000x3000 with a quarter turn is 3000x4000 upright; the target is worked
    // out upright and turned back for the reader.
    const QSize upright = swapped ? stored.transposed() : stored;
    const QSize target = thumbnailSize(upright, screen);
    if (target != upright)
        reader.setScaledSize(swapped ? target.transposed() : target);

    QImage thumbnail = reader.read();
    if (thumbnail.isNull())
        return std::nullopt;
    // Sigma counts thumbnail pixels, so the image must have the target size before the blur.
    if (thumbnail.size() != target)
        thumbnail = thumbnail.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const QImage soft = GaussianBlur::apply(thumbnail, sigma);
    QImage result = ColorControls{saturation, brightness, contrast}.apply(soft);
    if (result.isNull())
        return std::nullopt;
    return result;
}

QString cacheKey(const QString& path, const QSizeF& screen, double sigma)
{
    // Fractions are cut, not rounded: a sigma of 38.9 shares its key with 38.2.
    const auto whole = [](double value) { return QString::number(qint64(std::trunc(value))); };
    return path + u'|' + whole(screen.width()) + u'x' + whole(screen.height()) + u'|' + whole(sigma);
}

} // namespace Wallpaper
