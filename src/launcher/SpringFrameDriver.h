#pragma once

#include <QAbstractAnimation>
#include <functional>

// Calls back with the seconds since the previous frame for as long as it
// runs, on Qt's animation clock (which Qt Quick ties to the display's frames).
class SpringFrameDriver : public QAbstractAnimation {
    Q_OBJECT
public:
    explicit SpringFrameDriver(std::function<void(double)> onFrame, QObject* parent = nullptr);

    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int currentTime) override;
    void updateState(State newState, State oldState) override;

private:
    std::function<void(double)> m_onFrame;
    int m_lastTime = 0;
};
