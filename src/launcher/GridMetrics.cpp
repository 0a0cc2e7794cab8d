/*
 * Bounds the area, icon size and counts once in the constructor and computes the other lengths on
 * demand. Cell size follows from the icon, and the gaps share out the remaining space down to a
 * minimum. slotAt() and slotCenter() use the same pitch and origin, so finding a slot and placing
 * it agree.
 */
#include "GridMetrics.h"

#include "LaunchSettings.h"

#include <algorithm>
#include <cmath>

namespace {

double boundedLength(double value)
{
    // Infinity passes this test and is cut to maximumLength below.
    if (std::isnan(value) || value < 0)
        return 0;
    return std::min(value, GridMetrics::maximumLength);
}

double boundedIcon(double value)
{
    if (!std::isfinite(value))
        return 128;
    return std::clamp(value, GridMetrics::minimumIcon, GridMetrics::maximumIcon);
}

// A quotient truncated toward zero and clamped, computed in floating point
// so that no value can overflow the integer.
int truncatedClamped(double quotient, int low, int high)
{
    if (std::isnan(quotient))
        return low;
    return int(std::clamp(std::trunc(quotient), double(low), double(high)));
}

int countOrAutomatic(qint64 stored, int automatic, int maximum)
{
    if (stored < 1)
        return automatic;
    // The minimum is taken in 64 bits before narrowing, so a huge stored count can't wrap.
    return int(std::min<qint64>(stored, maximum));
}

int flooredClamped(double value, int high)
{
    if (std::isnan(value))
        return 0;
    return int(std::clamp(std::floor(value), 0.0, double(high)));
}

} // namespace

GridMetrics::GridMetrics(QSizeF size, const Inputs& inputs)
    : m_size(boundedLength(size.width()), boundedLength(size.height()))
    , m_icon(boundedIcon(inputs.displayGrid ? inputs.displayGrid->iconSize : inputs.iconSize))
    , m_showNames(inputs.showNames)
{
    // Needs the bounded size and icon set above. A display grid replaces icon size, columns and
    // rows together, while showNames comes from the inputs either way.
    const int autoColumns = automaticColumns(m_size.width(), m_icon);
    const int autoRows = automaticRows(m_size.height(), m_icon, m_showNames);
    m_columns = countOrAutomatic(inputs.displayGrid ? inputs.displayGrid->columns : inputs.columns, autoColumns,
                                 maximumColumns);
    m_rows = countOrAutomatic(inputs.displayGrid ? inputs.displayGrid->rows : inputs.rows, autoRows, maximumRows);
}

GridMetrics::GridMetrics(QSizeF size, const LaunchSettings& settings)
    : GridMetrics(size, inputs(settings))
{
}

GridMetrics::Inputs GridMetrics::inputs(const LaunchSettings& settings)
{
    return {settings.activeGrid(), settings.columns(), settings.rows(), settings.iconSize(), settings.showNames()};
}

int GridMetrics::automaticColumns(double width, double icon)
{
    // The clamp comes before the + 1, so the result runs from 4 to 7: width 1920 and icon 128 give
    // 1440 / 165.6 = 8.69, clamped to 6, thus 7 columns.
    return truncatedClamped(0.75 * width / ((56 + icon) * 0.9), 3, 6) + 1;
}

int GridMetrics::automaticRows(double height, double icon, bool showNames)
{
    return truncatedClamped(0.82 * height / (labelHeight(showNames) + icon + 24), 3, 5);
}

double GridMetrics::topBand() const
{
    return std::max(0.12 * m_size.height(), 110.0);
}

double GridMetrics::bottomBand() const
{
    return std::max(0.06 * m_size.height(), 60.0);
}

double GridMetrics::columnGap() const
{
    const double w = m_size.width();
    const double spread = std::min(w - 24, 0.75 * w + cellWidth());
    // At width 1920, 7 columns of 184 leave (1624 - 1288) / 6 = 56. The inner max keeps a single
    // column from dividing by zero.
    return std::max(8.0, (spread - m_columns * cellWidth()) / std::max(m_columns - 1, 1));
}

double GridMetrics::rowSpacing() const
{
    const double leftover = m_size.height() - topBand() - bottomBand() - m_rows * cellHeight();
    return std::max(10.0, leftover / std::max(m_rows - 1, 1));
}

double GridMetrics::originX() const
{
    return (m_size.width() - ((m_columns - 1) * columnGap() + m_columns * cellWidth())) / 2;
}

QSizeF GridMetrics::pitch() const
{
    return {cellWidth() + columnGap(), cellHeight() + rowSpacing()};
}

int GridMetrics::slotAt(QPointF point) const
{
    const QSizeF step = pitch();
    // Adding half a gap puts the border between two slots in the middle of the gap. With origin
    // 148, gap 56 and pitch 240, x = 400 gives 280 / 240, so column 1.
    const int column = flooredClamped((point.x() - originX() + columnGap() / 2) / step.width(), m_columns - 1);
    const int row = flooredClamped((point.y() + rowSpacing() / 2) / step.height(), m_rows - 1);
    return row * m_columns + column;
}

QPointF GridMetrics::slotCenter(int slot) const
{
    // A negative slot is treated as the first one.
    const int index = std::max(slot, 0);
    const QSizeF step = pitch();
    return {originX() + step.width() * (index % m_columns) + cellWidth() / 2,
            step.height() * (index / m_columns) + cellHeight() / 2};
}
