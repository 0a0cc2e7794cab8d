#pragma once

#include <optional>

// Tells a pinch of four or more fingers from a spread by comparing the
// fingers' mean distance from their centroid with that of the sequence's
// first frame. A sequence ends with a frame of fewer than four contacts and
// reports at most one gesture.
class PinchRecognizer {
public:
    enum class Gesture { pinch, spread };

    static constexpr int recordSize = 96;
    static constexpr int positionOffset = 32;
    static constexpr int minimumContacts = 4;
    static constexpr float minimumStartSpread = 0.01f;
    static constexpr float pinchRatio = 0.6f;
    static constexpr float spreadRatio = 1.5f;

    // One contact frame: count records of recordSize bytes.
    std::optional<Gesture> frame(const char* touches, int count);

    static float spread(const char* touches, int count);

private:
    std::optional<float> m_startSpread;
    bool m_fired = false;
};
