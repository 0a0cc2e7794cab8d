/*
 * Resolves the grid in force and routes edits to it. Reads go through activeGrid and fall back to
 * the global values. Edits go through changeActiveGrid, whose false result sends the setter on to
 * the global setting instead.
 */
#include "LaunchSettings.h"

#include <cmath>

std::optional<DisplayGrid> LaunchSettings::activeGrid() const
{
    if (m_activeDisplay.isEmpty())
        return std::nullopt;
    const auto it = m_displayGrids.constFind(m_activeDisplay);
    if (it == m_displayGrids.cend())
        return std::nullopt;
    return *it;
}

qint64 LaunchSettings::gridColumns() const
{
    const auto grid = activeGrid();
    return grid ? grid->columns : m_columns;
}

qint64 LaunchSettings::gridRows() const
{
    const auto grid = activeGrid();
    return grid ? grid->rows : m_rows;
}

double LaunchSettings::gridIconSize() const
{
    const auto grid = activeGrid();
    return grid ? grid->iconSize : m_iconSize;
}

void LaunchSettings::setHasDisplayGrid(bool on)
{
    if (m_activeDisplay.isEmpty())
        return;
    // Edited as a copy: changing m_displayGrids in place would leave setDisplayGrids no difference
    // to notify about.
    DisplayGridMap grids = m_displayGrids;
    if (on)
        grids.insert(m_activeDisplay, DisplayGrid{m_columns, m_rows, m_iconSize});
    else
        grids.remove(m_activeDisplay);
    setDisplayGrids(grids);
}

void LaunchSettings::setGridColumns(qint64 value)
{
    if (!changeActiveGrid([value](DisplayGrid& grid) { grid.columns = value; }))
        setColumns(value);
}

void LaunchSettings::setGridRows(qint64 value)
{
    if (!changeActiveGrid([value](DisplayGrid& grid) { grid.rows = value; }))
        setRows(value);
}

void LaunchSettings::setGridIconSize(double value)
{
    if (!std::isfinite(value))
        return;
    if (!changeActiveGrid([value](DisplayGrid& grid) { grid.iconSize = value; }))
        setIconSize(value);
}

bool LaunchSettings::changeActiveGrid(const std::function<void(DisplayGrid&)>& change)
{
    if (!hasDisplayGrid())
        return false;
    DisplayGridMap grids = m_displayGrids;
    // The check above matters here, since operator[] would insert a default grid for a display
    // that has none.
    change(grids[m_activeDisplay]);
    setDisplayGrids(grids);
    return true;
}
