#include "AppIconSource.h"

#include "BoundedFile.h"
#include "BundleInfo.h"
#include "IconContainer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace {

// Icons are drawn at 128 points on a two-pixel-per-point canvas.
constexpr int wantedPixels = 256;
// Far above the largest icon files apps ship (a few megabytes).
constexpr qint64 largestIconFile = 64 * 1024 * 1024;

bool isLargeEnough(const QImage& image)
{
    return image.width() >= wantedPixels && image.height() >= wantedPixels;
}

qint64 area(const QImage& image)
{
    return qint64(image.width()) * image.height();
}

// The smallest image that covers the canvas, else the largest one.
bool isBetter(const QImage& candidate, const QImage& best)
{
    if (best.isNull())
        return true;
    if (isLargeEnough(candidate) != isLargeEnough(best))
        return isLargeEnough(candidate);
    return isLargeEnough(candidate) ? area(candidate) < area(best) : area(candidate) > area(best);
}

QImage bestImageOfAnyFormat(QByteArray data, const QString& file)
{
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // The extension is a hint; the contents decide when it is wrong.
    QImageReader reader(&buffer, QFileInfo(file).suffix().toLower().toLatin1());
    QImage best;
    const int count = qMax(1, reader.imageCount());
    for (int index = 0; index < count; ++index) {
        if (index > 0 && !reader.jumpToImage(index))
            break;
        const QImage image = reader.read();
        if (!image.isNull() && isBetter(image, best))
            best = image;
    }
    return best;
}

// An icon container gives only the one image that suits the canvas,
// decoded alone; any other image file goes through Qt's plug-ins. The file
// is read once, through the bounded reader: a bundle may name anything.
QImage bestImageIn(const QString& file)
{
    std::optional<QByteArray> data = BoundedFile::read(file, largestIconFile);
    if (!data)
        return {};
    if (auto container = IconContainer::fromData(*data)) {
        const QImage image = container->image(wantedPixels);
        if (!image.isNull())
            return image;
    }
    return bestImageOfAnyFormat(*std::move(data), file);
}

QStringList iconFileNames(const BundleInfo& info)
{
    QStringList names;
    for (const char* key : {"CFBundleIconFile", "CFBundleIconName"}) {
        const auto name = info.text(QString::fromLatin1(key));
        if (!name)
            continue;
        const QString suffix = QFileInfo(*name).suffix();
        if (!suffix.isEmpty())
            names.append(*name);
        if (suffix.compare(QLatin1String("icns"), Qt::CaseInsensitive) != 0)
            names.append(*name + QStringLiteral(".icns"));
    }
    return names;
}

class BundleIcons final : public AppIconSource {
public:
    QImage icon(const QString& bundlePath) const override
    {
        if (!QFileInfo(bundlePath).isDir())
            return {};
        const BundleInfo info = BundleInfo::read(bundlePath);
        for (const QString& name : iconFileNames(info)) {
            const QString file = info.contentsFile(QStringLiteral("Resources"), name);
            if (file.isEmpty())
                continue;
            const QImage image = bestImageIn(file);
            if (!image.isNull())
                return image;
        }
        return genericIcon();
    }

    QString iconFile(const QString& bundlePath) const override
    {
        const BundleInfo info = BundleInfo::read(bundlePath);
        for (const QString& name : iconFileNames(info)) {
            const QString file = info.contentsFile(QStringLiteral("Resources"), name);
            if (!file.isEmpty() && QFileInfo(file).isFile())
                return file;
        }
        return info.contentsFile(QString(), QStringLiteral("Info.plist"));
    }
};

// A rounded tile with a two-by-two grid of blocks, in the proportions of a
// desktop app icon (the body leaves a tenth of the canvas free on each side).
QImage drawGenericIcon()
{
    QImage image(wantedPixels, wantedPixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body(25.6, 25.6, 204.8, 204.8);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, QColor(0x9A, 0xA8, 0xBC));
    fill.setColorAt(1, QColor(0x5E, 0x6B, 0x80));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(body, body.width() * 0.225, body.width() * 0.225);
    painter.setBrush(QColor(255, 255, 255, 230));
    const qreal block = 52;
    const qreal gap = 16;
    const QPointF origin = body.center() - QPointF(block + gap / 2, block + gap / 2);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QRectF cell(origin + QPointF(column * (block + gap), row * (block + gap)), QSizeF(block, block));
            painter.drawRoundedRect(cell, 12, 12);
        }
    }
    return image;
}

} // namespace

const AppIconSource& AppIconSource::system()
{
    static const BundleIcons source;
    return source;
}

QImage AppIconSource::genericIcon()
{
    static const QImage image = drawGenericIcon();
    return image;
}
