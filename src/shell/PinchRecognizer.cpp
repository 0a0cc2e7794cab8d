/*
 * Reduces raw contact frames to one number, the mean distance of the contacts from their centroid,
 * and reports when that number has shrunk or grown enough. frame() keeps the state between calls:
 * the first frame of a sequence sets the baseline, later ones are divided by it, and a flag
 * silences the rest once a gesture is out. The helpers below only decode and measure.
 */
#include "PinchRecognizer.h"

#include <QtGlobal>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct Point {
    float x;
    float y;
};

Point position(const char* touches, int index)
{
    Point point;
    // Widened before the multiplication, and copied out bytewise because a char buffer promises no
    // float alignment.
    const char* record = touches + qsizetype(index) * PinchRecognizer::recordSize + PinchRecognizer::positionOffset;
    std::memcpy(&point.x, record, sizeof(float));
    std::memcpy(&point.y, record + sizeof(float), sizeof(float));
    return point;
}

} // namespace

// Needs a count above zero, since it divides by it; frame() calls it with four or more.
float PinchRecognizer::spread(const char* touches, int count)
{
    std::vector<Point> points;
    points.reserve(size_t(count));
    float sumX = 0;
    float sumY = 0;
    for (int index = 0; index < count; ++index) {
        points.push_back(position(touches, index));
        sumX += points.back().x;
        sumY += points.back().y;
    }
    const float cx = sumX / float(count);
    const float cy = sumY / float(count);
    float distances = 0;
    for (const Point& point : points)
        distances += std::sqrt((point.x - cx) * (point.x - cx) + (point.y - cy) * (point.y - cy));
    return distances / float(count);
}

std::optional<PinchRecognizer::Gesture> PinchRecognizer::frame(const char* touches, int count)
{
    if (!touches || count < minimumContacts) {
        m_startSpread.reset();
        m_fired = false;
        return std::nullopt;
    }
    const float current = spread(touches, count);
    if (!m_startSpread) {
        m_startSpread = current;
        m_fired = false;
        return std::nullopt;
    }
    // A baseline this small would turn slight jitter into a large ratio, so the sequence stays
    // silent until the fingers lift.
    if (m_fired || *m_startSpread <= minimumStartSpread)
        return std::nullopt;
    // From a baseline of 0.20, a frame at 0.11 gives 0.55, a pinch; one at 0.31 gives 1.55, a
    // spread.
    const float ratio = current / *m_startSpread;
    std::optional<Gesture> gesture;
    if (ratio < pinchRatio)
        gesture = Gesture::pinch;
    else if (ratio > spreadRatio)
        gesture = Gesture::spread;
    if (gesture)
        m_fired = true;
    return gesture;
}
