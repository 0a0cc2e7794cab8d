#pragma once

#include "GridMetrics.h"
#include "LaunchEntry.h"
#include "LaunchState.h"
#include "SortMode.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

class DragCoordinator;
class LaunchModel;
class LaunchSettings;
class LaunchStore;
class Scheduler;

// The drag self-test: drives the real drag coordinator through fixed
// scenarios with synthetic pointer positions computed from the grid, against
// the real store, settings and model, and prints one verdict line per check
// ("TEST folder created: PASS"). The store must not persist meanwhile; the
// settings and the store's switches it changes are restored at the end.
class DragSelfTest : public QObject {
    Q_OBJECT

public:
    struct Subjects {
        LaunchStore& store;
        LaunchSettings& settings;
        LaunchModel& model;
        DragCoordinator& coordinator;
        Scheduler& scheduler;  // the one the coordinator waits on
        QSizeF screen;         // the full size of the screen the grid is laid out for
    };
    using Print = std::function<void(const QString& line)>;

    static inline const QString variable = QStringLiteral("ZELO_LAUNCH_DRAGTEST");

    // Runs the scenarios one after the other, with real waits between the
    // steps, then calls finished. Nothing runs without a screen.
    static void run(const Subjects& subjects, Print print, std::function<void()> finished);

    // A list of names as the output shows it: ["Mail", "[Games]"].
    static QString quoted(const QStringList& names);

private:
    using Duration = std::chrono::milliseconds;
    struct Step {
        std::function<void()> action;
        Duration wait;
    };

    DragSelfTest(const Subjects& subjects, Print print, std::function<void()> finished);

    // The steps: each runs its action, then waits before the next.
    void then(std::function<void()> action, Duration wait = Duration(0));
    void runSteps();
    // Drops the scenarios not yet run and goes to the end.
    void stop(const QString& reason = {});
    void finish();

    void setUp();
    void reorderAcrossRows();
    void folderPreviewAndCreated();
    void dragOutOfFolder();
    void sortedDrag();
    void selectionLiftAndLand();
    void selectionOntoApp();
    void syncedForeignApp();

    // Gesture pieces, each one coordinator call (and its wait).
    void pickUp(QPointF start, double down, const std::optional<QList<LaunchEntry>>& entries = std::nullopt);
    void gridCall(QPointF location);
    void glide(QPointF from, QPointF to);
    void wiggle(const std::function<QPointF()>& target, const QList<double>& offsets, bool diagonal, Duration wait);

    QPointF iconPoint(int slot) const;
    QPointF movePoint(int slot) const;
    QStringList names(int count) const;
    QList<int> appSlots(int count) const;
    QStringList entryIDs() const;
    int indexOf(const QString& id) const;
    std::optional<LaunchEntry> folderHolding(const QStringList& keys) const;
    void verdict(const QString& label, bool pass, const QString& detail = {});

    Subjects m_subjects;
    Print m_print;
    std::function<void()> m_finished;
    QList<Step> m_steps;
    GridMetrics m_metrics;

    // What the run changes and gives back.
    SortMode m_savedSortMode;
    bool m_savedSortAscending;
    bool m_savedShowsMostUsed;
    bool m_savedKeepsForeignApps;
    std::function<void(const LaunchState&)> m_savedOnLocalChange;

    // Working values of the scenarios.
    QPointF m_start;
    QList<LaunchEntry> m_setUpEntries;
    QString m_firstName;
    QString m_a;
    QString m_b;
    std::optional<LaunchEntry> m_folder;
    bool m_flag = false;
    QStringList m_selection;  // leader first
};
