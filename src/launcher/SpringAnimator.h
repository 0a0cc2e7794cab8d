#pragma once

#include "Spring.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class SpringFrameDriver;

// A value that follows a Spring towards its target, frame by frame on Qt's
// animation clock. QML binds to value; a new target keeps the current
// velocity, so a retarget in flight stays smooth. Tests step it with advance().
class SpringAnimator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double response READ response WRITE setResponse NOTIFY springChanged)
    Q_PROPERTY(double dampingFraction READ dampingFraction WRITE setDampingFraction NOTIFY springChanged)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(double velocity READ velocity NOTIFY valueChanged)
    Q_PROPERTY(double target READ target NOTIFY targetChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    // Distance from the target below which the motion ends at the target.
    Q_PROPERTY(double tolerance READ tolerance WRITE setTolerance NOTIFY springChanged)

public:
    explicit SpringAnimator(QObject* parent = nullptr);
    ~SpringAnimator() override;

    double response() const { return m_spring.response(); }
    double dampingFraction() const { return m_spring.dampingFraction(); }
    void setResponse(double response);
    void setDampingFraction(double fraction);
    void setSpring(const Spring& spring);
    const Spring& spring() const { return m_spring; }

    double value() const { return m_state.position; }
    double velocity() const { return m_state.velocity; }
    double target() const { return m_target; }
    bool isRunning() const { return m_running; }
    double tolerance() const { return m_tolerance; }
    void setTolerance(double tolerance);

    // Starts moving towards target; a finite initialVelocity replaces the
    // current velocity (a swipe hands over its speed), NaN keeps it.
    Q_INVOKABLE void animateTo(double target, double initialVelocity = qQNaN());
    // Puts the value at once, at rest.
    Q_INVOKABLE void jumpTo(double value);
    // Moves the motion on by seconds; the frame driver calls it, tests too.
    Q_INVOKABLE void advance(double seconds);

signals:
    void springChanged();
    void valueChanged();
    void targetChanged();
    void runningChanged();
    void settled();

private:
    void setRunning(bool running);

    Spring m_spring = Spring::page();
    Spring::State m_state;
    // The segment in flight: where it started and how long it has run.
    Spring::State m_segmentStart;
    double m_segmentTime = 0;
    double m_target = 0;
    double m_tolerance = 0.01;
    bool m_running = false;
    SpringFrameDriver* m_driver = nullptr;
};
