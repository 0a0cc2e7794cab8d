/*
 * Paints the backdrop from nothing but the colours, the item's size and one time value. While
 * running, a timer passes the clock to setTime every 33 ms, and each change requests a repaint in
 * which blobCentre places the blobs anew. With the timer stopped, a time set by hand gives a
 * repeatable picture.
 */
#include "AuroraBackground.h"

#include <QDateTime>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace {

// 1 January 2001, 00:00 UTC, in seconds since 1970.
constexpr double referenceDate = 978307200.0;

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

AuroraBackground::AuroraBackground(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    m_timer.setInterval(1000 / 30);
    connect(&m_timer, &QTimer::timeout, this, [this] { setTime(now()); });
}

double AuroraBackground::now()
{
    return QDateTime::currentMSecsSinceEpoch() / 1000.0 - referenceDate;
}

QPointF AuroraBackground::blobCentre(int index, double t, QSizeF size)
{
    // Phases 2.1 radians apart keep the blobs from moving together. For index 0 and t 0 on a 100
    // by 100 area the centre is (50, 92).
    const double p = 2.1 * index;
    return {size.width() * (0.5 + 0.42 * std::sin(0.09 * t + p)),
            size.height() * (0.62 + 0.3 * std::cos(1.4 * p + 0.07 * t))};
}

void AuroraBackground::setColors(const QList<QColor>& colors)
{
    if (m_colors == colors)
        return;
    m_colors = colors;
    update();
    emit colorsChanged();
}

QVariantList AuroraBackground::colorValues() const
{
    QVariantList values;
    for (const QColor& color : m_colors)
        values.append(color);
    return values;
}

void AuroraBackground::setColorValues(const QVariantList& values)
{
    QList<QColor> colors;
    for (const QVariant& value : values) {
        // Entries that do not convert to a colour are dropped, so the list can become shorter.
        const QColor color = value.value<QColor>();
        if (color.isValid())
            colors.append(color);
    }
    setColors(colors);
}

void AuroraBackground::setTime(double time)
{
    if (m_time == time)
        return;
    m_time = time;
    update();
    emit timeChanged();
}

void AuroraBackground::setRunning(bool running)
{
    if (running == isRunning())
        return;
    if (running) {
        // Catches up with the clock at once instead of after the first interval.
        setTime(now());
        m_timer.start();
    } else {
        m_timer.stop();
    }
    emit runningChanged();
}

void AuroraBackground::paint(QPainter* painter)
{
    const QSizeF area(width(), height());
    const QRectF bounds(QPointF(0, 0), area);
    const double diameter = 1.05 * std::max(area.width(), area.height());
    painter->fillRect(bounds, QColor::fromRgbF(0.018f, 0.018f, 0.03f));
    painter->setPen(Qt::NoPen);
    for (int i = 0; i < m_colors.size(); ++i) {
        const QPointF centre = blobCentre(i, m_time, area);
        QRadialGradient blob(centre, diameter / 2);
        blob.setColorAt(0, withAlpha(m_colors[i], 0.42));
        blob.setColorAt(1, withAlpha(m_colors[i], 0));
        painter->setBrush(blob);
        // The ellipse ends where the gradient reaches alpha 0, so it shows no edge.
        painter->drawEllipse(centre, diameter / 2, diameter / 2);
    }
    QRadialGradient vignette(bounds.center(), 0.65 * diameter);
    // Stops are fractions of the radius: 0.2 / 0.65, about 0.31, starts the darkening 0.2
    // diameters from the middle.
    vignette.setColorAt(0.2 / 0.65, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.55f));
    painter->fillRect(bounds, vignette);
}
