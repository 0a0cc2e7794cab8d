#pragma once

#include "ScrollEvent.h"

#include <QDateTime>
#include <QList>

#include <optional>
#include <variant>

class Scheduler;

// Turns scroll input into page moves: a pad swipe moves the pages with the
// finger, rubber-bands past the ends and settles on a page with the speed
// of the last tenth of a second; a plain wheel turns one page per turn of
// more than three notches, at most one every 0.35 s. GUI thread.
class SwipeTracker {
public:
    struct Follow {
        double offset = 0;
        bool operator==(const Follow&) const = default;
    };
    struct SnapTo {
        int page = 0;
        double velocity = 0;  // points per second
        bool operator==(const SnapTo&) const = default;
    };
    struct Pass {
        bool operator==(const Pass&) const = default;
    };
    struct Consume {
        bool operator==(const Consume&) const = default;
    };

    // What the caller does with one scroll event: move the pages now,
    // animate to a page, let the event go on, or swallow it.
    struct Result {
        std::variant<Follow, SnapTo, Pass, Consume> value;

        const Follow* asFollow() const { return std::get_if<Follow>(&value); }
        const SnapTo* asSnapTo() const { return std::get_if<SnapTo>(&value); }
        bool passes() const { return std::holds_alternative<Pass>(value); }
        bool operator==(const Result&) const = default;
    };

    struct Sample {
        double time = 0;
        double delta = 0;
    };

    static constexpr double sampleWindow = 0.1;
    static constexpr double shortestSpan = 0.016;
    static constexpr double flickSpeed = 350;
    static constexpr double turnFraction = 0.2;
    static constexpr double rubberBandFraction = 0.12;
    static constexpr double rubberBandStiffness = 0.55;
    static constexpr double wheelThreshold = 3;
    static constexpr double wheelInterval = 0.35;
    static constexpr double fastestSettle = 12;

    explicit SwipeTracker(Scheduler& clock);

    Result handle(const ScrollEvent& event, double width, int page, int pageCount);

    // Forgets the wheel notches not yet turned into a page, so a new show
    // starts from none.
    void resetWheel() { m_wheelAccumulator = 0; }

    double offset() const { return m_offset; }
    bool isTracking() const { return m_isTracking; }
    std::optional<bool> isHorizontal() const { return m_isHorizontal; }
    double wheelAccumulator() const { return m_wheelAccumulator; }

    // The start speed of the settling spring, in distances per second: the
    // swipe's speed over what is left to travel to the target page.
    static double settleVelocity(double velocity, int target, int page, double pageWidth, double swipeOffset);

    // The offset shown for a summed offset: past an end the pages lag ever
    // further behind the finger.
    static double rubberBanded(double offset, double width, int page, int pageCount);

private:
    Result mouseWheel(const ScrollEvent& event, int page, int pageCount);
    Result began();
    Result changed(const ScrollEvent& event, double width, int page, int pageCount);
    Result ended(double width, int page, int pageCount);

    Scheduler& m_clock;
    double m_offset = 0;
    bool m_isTracking = false;
    std::optional<bool> m_isHorizontal;
    QList<Sample> m_samples;
    double m_wheelAccumulator = 0;
    QDateTime m_lastWheelPage;  // invalid: never
};
