#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The ring the welcome page draws: an arc in the spectrum colours from 12
// o'clock clockwise to progress of the circle, over a soft glow. The circle
// fills a square of size; the line and glow reach beyond it, so the item is
// larger than size and the ring sits at its centre.
class DrawnZeloRing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(qreal size READ side WRITE setSide NOTIFY sizeChanged)

public:
    explicit DrawnZeloRing(QQuickItem* parent = nullptr);

    // The ring at side points on a transparent image of side × margin pixels.
    static QImage image(qreal progress, qreal side);
    static constexpr qreal margin = 2.0;

    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    qreal side() const { return m_side; }
    void setSide(qreal side);

    void paint(QPainter* painter) override;

signals:
    void progressChanged();
    void sizeChanged();

private:
    qreal m_progress = 0;
    qreal m_side = 84;
};
