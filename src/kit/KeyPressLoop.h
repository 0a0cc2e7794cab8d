#pragma once

#include "OnboardingLoop.h"

#include <QtQml/qqmlregistration.h>

// A key cap pressing itself: every 1.76 s it goes down for 0.16 s. Stopped,
// the key is left up.
class KeyPressLoop : public OnboardingLoop {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)

public:
    explicit KeyPressLoop(QObject* parent = nullptr);
    explicit KeyPressLoop(Scheduler& scheduler, QObject* parent = nullptr);

    bool pressed() const { return m_pressed; }

signals:
    void pressedChanged();

private:
    void setPressed(bool pressed);

    bool m_pressed = false;
};
