#pragma once

// One scroll input as the paging rules see it, whatever device it came from.
struct ScrollEvent {
    enum class Phase { none, mayBegin, began, changed, stationary, ended, cancelled };

    Phase phase = Phase::none;
    // Coasting after the finger left the pad.
    bool momentum = false;
    // Pixel deltas of a pad gesture with phases; a plain wheel has notches.
    bool precise = false;
    // Positive x moves the content right, positive y moves it down. Pixels
    // for a precise event, notches (one per wheel step) otherwise.
    double dx = 0;
    double dy = 0;
    // Seconds, from the event's own timestamp.
    double time = 0;
};
