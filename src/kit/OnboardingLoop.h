#pragma once

#include "Timeline.h"

#include <QObject>

#include <memory>

// The state behind one animated onboarding view, moved by a Timeline while
// running is true. The view binds running to being on screen; setting it
// false stops the timeline and leaves the final or resting state.
class OnboardingLoop : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY runningChanged)

public:
    bool isRunning() const { return m_timeline && m_timeline->isRunning(); }
    void setRunning(bool running);

signals:
    void runningChanged();

protected:
    OnboardingLoop(Scheduler& scheduler, QObject* parent);
    ~OnboardingLoop() override;

    // Called by the subclass while stopped, whenever its steps change.
    void setSteps(QList<Timeline::Step> steps, bool repeats);

    Scheduler& m_scheduler;

private:
    std::unique_ptr<Timeline> m_timeline;
};
