#pragma once

#include "OnboardingLoop.h"

#include <QtQml/qqmlregistration.h>

// Behind the onboarding's reveal: shown turns true delay seconds after
// running starts, and never back. Stopped early, it is shown at once.
class RevealState : public OnboardingLoop {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    explicit RevealState(QObject* parent = nullptr);
    explicit RevealState(Scheduler& scheduler, QObject* parent = nullptr);

    qreal delay() const { return m_delay; }
    void setDelay(qreal seconds);
    bool shown() const { return m_shown; }

signals:
    void delayChanged();
    void shownChanged();

private:
    void prepare();

    qreal m_delay = 0;
    bool m_shown = false;
};
