#pragma once

#include "Spring.h"
#include "SpringAnimator.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class LaunchModel;

// Where the strip of pages stands, in pages: the model's page less the
// swipe offset while a finger moves it, sprung to each new page. A settle
// after a swipe starts with the swipe's speed; every other page change
// starts at rest. The pager draws page n at (n - position) page widths.
class PageTrack : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The page track follows the launcher's model.")
    Q_PROPERTY(double position READ position NOTIFY positionChanged)

public:
    explicit PageTrack(LaunchModel& model, QObject* parent = nullptr);

    double position() const { return m_animator.value(); }
    SpringAnimator& animator() { return m_animator; }

    // Sets the page and clears the swipe offset, springing there with the
    // given start speed in distances per second (as the swipe rule gives it).
    void settle(int page, double relativeVelocity);
    // Turns to a page with another spring (dots, keyboard selection), from rest.
    Q_INVOKABLE void turnTo(int page, double response, double dampingFraction);
    void turnTo(int page, const Spring& spring);

signals:
    void positionChanged();

private:
    double restingPosition() const;
    void follow();
    void animate(double relativeVelocity);

    LaunchModel& m_model;
    SpringAnimator m_animator;
    bool m_settling = false;
};
