#pragma once

#include "OnboardingLoop.h"

#include <QtQml/qqmlregistration.h>

// The one flag of a looping demonstration: on after a wait, off again after
// a hold, then a rest before the next cycle. KeyPress is a key cap going down
// every 1.76 s for 0.16 s; Pinch is four fingers pinching in a 2 s cycle,
// together after 0.5 s, apart 1.1 s later, then a 0.4 s rest. Stopped, the
// flag is left off.
class PulseLoop : public OnboardingLoop {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Pattern pattern READ pattern WRITE setPattern NOTIFY patternChanged)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)

public:
    enum class Pattern { KeyPress, Pinch };
    Q_ENUM(Pattern)

    explicit PulseLoop(QObject* parent = nullptr);
    PulseLoop(Pattern pattern, Scheduler& scheduler, QObject* parent = nullptr);

    Pattern pattern() const { return m_pattern; }
    // A change while running starts the new cycle from its first wait.
    void setPattern(Pattern pattern);
    bool isActive() const { return m_active; }

signals:
    void patternChanged();
    void activeChanged();

private:
    void prepare();
    void setActive(bool active);

    Pattern m_pattern;
    bool m_active = false;
};
