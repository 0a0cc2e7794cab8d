#pragma once

#include "Scheduler.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <chrono>

// The search field's caret: shown while the field has the keyboard and no
// selection, blinking at the desktop's rate, and holding still (shown) once
// nothing has been typed or moved for a while, as the desktop's own text
// fields do. Here each blink redraws the whole window, so a caret left
// blinking would keep an idle launcher drawing for ever.
class CaretBlink : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The caret's blink comes with the launcher screen.")
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    // The blinking stops this long after the last restart.
    static constexpr std::chrono::milliseconds blinkingFor{10000};

    // flashTime: one blink, on and off; 0 or less for a caret that never blinks.
    CaretBlink(Scheduler& scheduler, std::chrono::milliseconds flashTime, QObject* parent = nullptr);
    ~CaretBlink() override;

    bool isVisible() const { return m_visible; }
    bool isActive() const { return m_active; }
    void setActive(bool active);
    // A key typed or the caret moved: shown at once and blinking anew.
    Q_INVOKABLE void restart();

signals:
    void visibleChanged();
    void activeChanged();

private:
    void setVisible(bool visible);
    void scheduleToggle();
    void stop();

    Scheduler& m_scheduler;
    std::chrono::milliseconds m_halfFlash;
    bool m_active = false;
    bool m_visible = false;
    int m_togglesLeft = 0;
    Scheduler::Ticket m_ticket = 0;
};
