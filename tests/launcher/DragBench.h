#pragma once

// Header-only: for launcher tests, which link the store, settings and model.

#include "DragCoordinator.h"
#include "DragGeometry.h"
#include "GridMetrics.h"
#include "LaunchModel.h"
#include "LaunchSettings.h"
#include "LayoutText.h"
#include "LoginItemService.h"
#include "StoreFixture.h"

#include <QPointF>
#include <QSizeF>
#include <chrono>

// A drag coordinator over a store, settings and model on a manual clock, on
// a 1440 × 900 launcher with 128-point icons and names shown: 7 columns by 3
// rows, the grid 110 points below the top. Points are in the "launch" space.
// The coordinator's timers run on the manual clock unless others are given.
class DragBench {
public:
    DragBench(const QString& installed, const LaunchState& layout, Scheduler* timers = nullptr)
        : timers(timers ? *timers : fixture.scheduler())
    {
        LaunchStore& store = fixture.arrange(LayoutText::apps(installed), layout);
        store.setShowsMostUsed(false);
        store.commit(store.currentOrder());
        settings.setIconSize(128);
        settings.setColumns(0);
        settings.setRows(0);
        metrics = GridMetrics(QSizeF(1440, 900), settings);
    }

    LaunchStore& store() { return fixture.store(); }
    ManualScheduler& clock() { return fixture.scheduler(); }

    // Over the icon of a slot of the page shown.
    QPointF iconPoint(int slot) const
    {
        const DragGeometry geometry(metrics);
        return geometry.iconCentre(slot) + QPointF(0, geometry.topBand());
    }
    // Inside the slot, right of its centre, clear of the icon's merge square.
    QPointF rightOf(int slot) const { return iconPoint(slot) + QPointF(0.45 * metrics.icon(), 0); }
    QPointF leftOf(int slot) const { return iconPoint(slot) - QPointF(0.45 * metrics.icon(), 0); }

    // The first update of a gesture that pressed at start.
    void press(QPointF start, const QList<LaunchEntry>& entries)
    {
        m_start = start;
        coordinator.drag(start, start + QPointF(0, 10), entries, metrics);
    }
    void press(QPointF start) { press(start, store().entries()); }
    void moveTo(QPointF location) { coordinator.drag(m_start, location, store().entries(), metrics); }
    void wait(std::chrono::milliseconds step) { clock().advance(step); }

    QString shown() { return LayoutText::describe(store().entries()); }
    bool dragging() const { return model.drag().has_value(); }

    StoreFixture fixture;
    Scheduler& timers;
    LaunchSettings settings{fixture.defaults(), LoginItemService(fixture.paths())};
    LaunchModel model{fixture.scheduler()};
    DragCoordinator coordinator{model, fixture.store(), settings, timers};
    GridMetrics metrics;

private:
    QPointF m_start;
};
