#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The onboarding's drifting backdrop: one soft blob per colour over a dark
// fill, under a vignette. The blobs' places depend only on the time, kept in
// seconds since 1 January 2001 as a double, which advances about 30 times a
// second while running.
class AuroraBackground : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Colours, or texts QML reads as colours.
    Q_PROPERTY(QVariantList colors READ colorValues WRITE setColorValues NOTIFY colorsChanged)
    Q_PROPERTY(double time READ time WRITE setTime NOTIFY timeChanged)
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY runningChanged)

public:
    explicit AuroraBackground(QQuickItem* parent = nullptr);

    // The centre of blob index at time t on an area of size.
    static QPointF blobCentre(int index, double t, QSizeF size);
    static double now();

    QList<QColor> colors() const { return m_colors; }
    void setColors(const QList<QColor>& colors);
    QVariantList colorValues() const;
    void setColorValues(const QVariantList& values);
    double time() const { return m_time; }
    void setTime(double time);
    bool isRunning() const { return m_timer.isActive(); }
    void setRunning(bool running);

    void paint(QPainter* painter) override;

signals:
    void colorsChanged();
    void timeChanged();
    void runningChanged();

private:
    QList<QColor> m_colors;
    double m_time = now();
    QTimer m_timer;
};
