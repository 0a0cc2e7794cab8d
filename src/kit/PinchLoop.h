#pragma once

#include "OnboardingLoop.h"

#include <QtQml/qqmlregistration.h>

// Four fingers pinching in a 2 s cycle: together after 0.5 s, apart 1.1 s
// later, then a 0.4 s rest. Stopped, the fingers are left apart.
class PinchLoop : public OnboardingLoop {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pinched READ pinched NOTIFY pinchedChanged)

public:
    explicit PinchLoop(QObject* parent = nullptr);
    explicit PinchLoop(Scheduler& scheduler, QObject* parent = nullptr);

    bool pinched() const { return m_pinched; }

signals:
    void pinchedChanged();

private:
    void setPinched(bool pinched);

    bool m_pinched = false;
};
