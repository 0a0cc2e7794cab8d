#pragma once

#include "LaunchEntry.h"
#include "LaunchItem.h"
#include "Scheduler.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <chrono>
#include <functional>
#include <optional>
#include <QtQml/qqmlregistration.h>

class DragGeometry;
class GridMetrics;
class LaunchModel;
class LaunchSettings;
class LaunchStore;

// Turns the launcher's drag gesture into layout edits: whether a drag may
// start, what it carries, where the dragged entry goes while the pointer
// rests (reorder, page turns at the side edges, out of an open folder), what
// it merges with, and what the store does on the drop. Its decisions land in
// the model (the session and the merge target) and in store edits; every
// delay is a task on the scheduler, cancelled when superseded or when the drag
// ends. GUI thread only.
class DragCoordinator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The drag coordinator belongs to the window controller.")

public:
    // The drag in progress; LaunchModel holds it.
    struct Session {
        QString key;                     // the dragged entry's id
        LaunchEntry entry;               // as it was when the drag started
        std::optional<QUuid> folderID;   // the folder panel it started in, until dragged out
        QPointF location;                // the pointer, in the "launch" space
        QList<LaunchItem> passengers;    // the other selected apps carried along

        bool operator==(const Session&) const = default;
    };

    static constexpr std::chrono::milliseconds moveDelay{170};
    static constexpr std::chrono::milliseconds mergeDelay{240};
    static constexpr std::chrono::milliseconds edgePageInterval{520};
    // Width of the zones at the left and right edges that turn pages.
    static constexpr double edgeZone = 56;
    // How far past the folder panel the pointer stays inside it.
    static constexpr double folderPanelMargin = 8;

    DragCoordinator(LaunchModel& model, LaunchStore& store, LaunchSettings& settings, Scheduler& scheduler,
                    QObject* parent = nullptr);
    ~DragCoordinator() override;

    // One change of the drag gesture: start is where the press began and
    // location the pointer now, both in the "launch" space; entries are what
    // the grid shows (all pages, in order).
    void drag(QPointF start, QPointF location, const QList<LaunchEntry>& entries, const GridMetrics& metrics);
    // The gesture ended: a drop. Also ends a drag when the launcher hides or quits.
    Q_INVOKABLE void end();

    // The launcher screen's gesture over an area of the given size: ignored
    // while a dialog or the settings panel is open; the entries are those the
    // grid presents.
    Q_INVOKABLE void gestureChanged(QPointF start, QPointF location, QSizeF area);

    // The two modes, reachable for the self-test; items are the open
    // folder's shown apps in folder order.
    void gridDrag(QPointF start, QPointF location, const QList<LaunchEntry>& entries, const GridMetrics& metrics);
    void folderDrag(QPointF start, QPointF location, const QUuid& folderID, const QList<LaunchItem>& items);

    bool isBlocked() const { return m_blocked; }

signals:
    // A drag is about to start in the open folder panel: its cells report
    // their frames now (into LaunchModel::cellFrames), as the panel's zoom
    // may have moved them since they last did.
    void cellFramesNeeded();

private:
    using Ticket = Scheduler::Ticket;

    void startGridDrag(QPointF start, QPointF location, const QList<LaunchEntry>& entries,
                       const DragGeometry& geometry);
    void moveInGrid(QPointF location, const DragGeometry& geometry);
    void startFolderDrag(QPointF start, QPointF location, const QUuid& folderID, const QList<LaunchItem>& items);
    void moveInFolder(QPointF location, const QUuid& folderID);

    // The reason a drag may not start, as the toast says it; none when it may.
    std::optional<QString> refusal(const std::optional<QUuid>& folderID) const;
    // Blocks the rest of the gesture and says why.
    void refuse(const QString& reason);
    void begin(const LaunchEntry& entry, const std::optional<QUuid>& folderID, QPointF location);
    void liftSelection(const Session& session);
    void setLocation(QPointF location);

    // True while the pointer is in an edge zone; turns pages meanwhile.
    bool handleEdges(QPointF location, double width);
    void turnPageAtEdge();
    void stopEdgePaging();

    void scheduleMerge(const QString& id);
    void clearMerge();
    void scheduleMove(int index, std::function<void()> action);
    void cancelMove();
    void cancel(Ticket& ticket);

    LaunchModel& m_model;
    LaunchStore& m_store;
    LaunchSettings& m_settings;
    Scheduler& m_scheduler;

    Ticket m_mergeTask = 0;
    Ticket m_moveTask = 0;
    Ticket m_edgeTask = 0;
    // An edge loop stays recorded after it stopped at the first or last
    // page, so none restarts until the pointer leaves the zone.
    bool m_edgeLoop = false;
    int m_edgeDirection = 0;
    std::optional<int> m_pendingIndex;
    std::optional<QString> m_pendingMerge;
    bool m_blocked = false;
};
