/*
 * Recolours app pictures pixel by pixel, and carries the chosen look as text at the end of an
 * image request's id. query writes that text, splitRequest cuts it off an id and has fromQuery
 * read it, and the resulting Look steers apply. The colour steps work on channels from 0 to 1 and
 * clamp after each sum. No state is kept between calls.
 */
#include "IconLook.h"

#include "Color.h"

#include <QUrlQuery>
#include <algorithm>

namespace IconLook {

namespace {

struct Pixel {
    double r, g, b;
};

double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

Pixel brightness(Pixel p, double amount)
{
    return {clamp01(p.r + amount), clamp01(p.g + amount), clamp01(p.b + amount)};
}

// Scales each channel's distance from mid grey: with an amount of 1.08, 0.9 becomes 0.932, while
// 0.5 stays where it is.
Pixel contrast(Pixel p, double amount)
{
    const auto one = [amount](double c) { return clamp01((c - 0.5) * amount + 0.5); };
    return {one(p.r), one(p.g), one(p.b)};
}

double luminance(Pixel p)
{
    return 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b;
}

// Moves each channel along the line through the pixel's luminance: 1 changes nothing, 0 would give
// plain grey, and 0.85 keeps 85% of the colour.
Pixel saturation(Pixel p, double amount)
{
    const double grey = luminance(p);
    const auto one = [grey, amount](double c) { return clamp01(grey + (c - grey) * amount); };
    return {one(p.r), one(p.g), one(p.b)};
}

Pixel dark(Pixel p)
{
    // The order counts because each step clamps. White drops to 0.82, contrast lifts it to 0.8456,
    // and saturation leaves it there as it is grey; a channel at or below 0.18 ends up at 0 before
    // contrast is applied.
    return saturation(contrast(brightness(p, -0.18), 1.08), 0.85);
}

Pixel tinted(Pixel p, const QColor& tint)
{
    const double grey = luminance(p);
    // The lift comes after the contrast, so black ends at 0.05 rather than 0 and still shows a
    // trace of the tint; white clamps to 1 and becomes the tint itself.
    const Pixel lifted = brightness(contrast({grey, grey, grey}, 1.15), 0.05);
    return {lifted.r * tint.redF(), lifted.g * tint.greenF(), lifted.b * tint.blueF()};
}

} // namespace

QString query(const Look& look)
{
    switch (look.style) {
    case IconStyle::standard:
        return {};
    case IconStyle::dark:
        return QStringLiteral("look=dark");
    case IconStyle::tinted:
        break;
    }
    return QStringLiteral("look=tinted&tint=") + Color::hexString(look.tint).mid(1);
}

Look fromQuery(const QString& text)
{
    const QUrlQuery parts(text);
    Look look;
    // A missing or unknown look counts as standard, and the tint then keeps its default white.
    look.style = iconStyles.fromString(parts.queryItemValue(QStringLiteral("look"))).value_or(IconStyle::standard);
    if (look.style == IconStyle::tinted)
        look.tint = Color::fromHex(parts.queryItemValue(QStringLiteral("tint")));
    return look;
}

std::pair<QString, Look> splitRequest(const QString& requestID)
{
    // The look's query is always ours, so it is told by its key.
    const qsizetype start = requestID.lastIndexOf(QLatin1String("?look="));
    if (start < 0)
        return {requestID, Look{}};
    // Cutting at the last marker keeps an earlier "?look=" as part of the name. For "a?look=dark"
    // start is 1, giving "a" and, past the question mark, "look=dark".
    return {requestID.left(start), fromQuery(requestID.mid(start + 1))};
}

QImage apply(const QImage& image, const Look& look)
{
    if (look.style == IconStyle::standard || image.isNull())
        return image;
    // This format stores colours not multiplied by alpha, so half-transparent pixels are
    // recoloured like opaque ones. Writing to result leaves the caller's image as it was.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb rgb = line[x];
            const Pixel in{qRed(rgb) / 255.0, qGreen(rgb) / 255.0, qBlue(rgb) / 255.0};
            const Pixel out = look.style == IconStyle::dark ? dark(in) : tinted(in, look.tint);
            line[x] = qRgba(qRound(out.r * 255), qRound(out.g * 255), qRound(out.b * 255), qAlpha(rgb));
        }
    }
    return result;
}

} // namespace IconLook
