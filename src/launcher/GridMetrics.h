#pragma once

#include "DisplayGrid.h"

#include <QMetaType>
#include <QPointF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <optional>

class LaunchSettings;

// The one geometry of the launcher grid: where columns and rows of icon
// cells stand in the launcher's area, between the search header's band at
// the top and the page dots' band at the bottom. A plain value; everything
// is derived from its five fields. Lengths are logical pixels.
class GridMetrics {
    Q_GADGET
    QML_VALUE_TYPE(gridMetrics)
    Q_PROPERTY(QSizeF size READ size CONSTANT)
    Q_PROPERTY(int columns READ columns CONSTANT)
    Q_PROPERTY(int rows READ rows CONSTANT)
    Q_PROPERTY(double icon READ icon CONSTANT)
    Q_PROPERTY(bool showNames READ showNames CONSTANT)
    Q_PROPERTY(int perPage READ perPage CONSTANT)
    Q_PROPERTY(double cellWidth READ cellWidth CONSTANT)
    Q_PROPERTY(double labelHeight READ labelHeight CONSTANT)
    Q_PROPERTY(double cellHeight READ cellHeight CONSTANT)
    Q_PROPERTY(double topBand READ topBand CONSTANT)
    Q_PROPERTY(double bottomBand READ bottomBand CONSTANT)
    Q_PROPERTY(double columnGap READ columnGap CONSTANT)
    Q_PROPERTY(double rowSpacing READ rowSpacing CONSTANT)
    Q_PROPERTY(double originX READ originX CONSTANT)
    Q_PROPERTY(QSizeF pitch READ pitch CONSTANT)

public:
    // What the metrics take from the settings.
    struct Inputs {
        std::optional<DisplayGrid> displayGrid;  // the active display's own grid
        qint64 columns = 0;                      // below 1: fit the area
        qint64 rows = 0;                         // below 1: fit the area
        double iconSize = 128;
        bool showNames = true;
    };

    // Bounds that keep the geometry finite whatever the stored settings say.
    static constexpr int maximumColumns = 64;
    static constexpr int maximumRows = 64;
    static constexpr double minimumIcon = 16;
    static constexpr double maximumIcon = 1024;
    static constexpr double maximumLength = 100000;

    GridMetrics() = default;
    GridMetrics(QSizeF size, const Inputs& inputs);
    GridMetrics(QSizeF size, const LaunchSettings& settings);

    static Inputs inputs(const LaunchSettings& settings);
    static int automaticColumns(double width, double icon);
    static int automaticRows(double height, double icon, bool showNames);

    QSizeF size() const { return m_size; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    double icon() const { return m_icon; }
    bool showNames() const { return m_showNames; }
    int perPage() const { return m_columns * m_rows; }

    double cellWidth() const { return m_icon + 56; }
    double labelHeight() const { return labelHeight(m_showNames); }
    static double labelHeight(bool showNames) { return showNames ? 34 : 12; }
    double cellHeight() const { return labelHeight() + m_icon; }
    double topBand() const;
    double bottomBand() const;
    double columnGap() const;
    double rowSpacing() const;
    double originX() const;
    QSizeF pitch() const;

    // The slot of one page under a point relative to the grid's top-left
    // corner (below the top band); points outside fall to the nearest edge slot.
    Q_INVOKABLE int slotAt(QPointF point) const;
    // The centre of a slot's cell relative to the grid's top-left corner.
    Q_INVOKABLE QPointF slotCenter(int slot) const;

    bool operator==(const GridMetrics&) const = default;

private:
    QSizeF m_size{0, 0};
    int m_columns = 4;
    int m_rows = 3;
    double m_icon = 128;
    bool m_showNames = true;
};

Q_DECLARE_METATYPE(GridMetrics)
