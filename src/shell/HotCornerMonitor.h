#pragma once

#include "HotCorner.h"
#include "Scheduler.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <functional>

class PointerSource;

// Opens the launcher when the pointer rests in the chosen corner of a
// screen: the pointer is sampled every 50 ms while a corner is chosen, and
// a visit to the corner triggers once, 0.22 s after it began.
class HotCornerMonitor : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds sampleInterval{50};
    static constexpr std::chrono::milliseconds dwell{220};
    static constexpr double tolerance = 3;

    explicit HotCornerMonitor(const PointerSource& pointer, Scheduler& scheduler = Scheduler::system(),
                              QObject* parent = nullptr);
    ~HotCornerMonitor() override;

    HotCorner corner() const { return m_corner; }
    // Any value, equal or not, restarts the sampling; none stops it.
    void setCorner(HotCorner corner);

    bool isSampling() const { return m_sampleTicket != 0; }

    std::function<void()> onTrigger;

    // The corner test: inside when, for some screen, both edges of the
    // corner are within the tolerance, bounds included.
    static bool isInCorner(HotCorner corner, QPointF pointer, const QList<QRectF>& screens);

private:
    void update();
    void scheduleSample();
    void sample();
    void check();
    void dwellEnded();
    bool pointerInCorner() const;

    const PointerSource& m_pointer;
    Scheduler& m_scheduler;
    HotCorner m_corner = HotCorner::none;
    Scheduler::Ticket m_sampleTicket = 0;
    Scheduler::Ticket m_dwellTicket = 0;
    bool m_armed = true;
};
