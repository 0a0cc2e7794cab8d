#pragma once

#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QMouseEvent;

// The launcher's drag gesture over everything inside it, cells included. It
// watches the mouse events that reach its children; once the pointer has
// moved the threshold away from the press, it takes the pointer over (the
// child's click is cancelled) and reports the press point and the pointer in
// its own coordinates on every move, and the end of the drag. Clicks and
// smaller wobbles reach the children untouched, and so does everything while
// it is not watching.
class DragGestureArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double threshold READ threshold WRITE setThreshold NOTIFY thresholdChanged)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    Q_PROPERTY(bool watching READ isWatching WRITE setWatching NOTIFY watchingChanged)

public:
    explicit DragGestureArea(QQuickItem* parent = nullptr);

    double threshold() const { return m_threshold; }
    void setThreshold(double threshold);
    bool isWatching() const { return m_watching; }
    // Turned off mid-drag, the drag ends there.
    void setWatching(bool watching);
    bool isActive() const { return m_active; }

signals:
    void dragChanged(QPointF start, QPointF location);
    void dragEnded();
    void thresholdChanged();
    void activeChanged();
    void watchingChanged();

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    // True when the event belongs to the drag and must not reach a child.
    bool track(QEvent::Type type, const QMouseEvent& event);
    void press(QPointF scenePoint);
    bool move(QPointF scenePoint);
    bool release();
    void setActive(bool active);

    double m_threshold = 8;
    bool m_watching = true;
    bool m_tracking = false;
    bool m_active = false;
    QPointF m_pressPoint;  // in the scene
};
