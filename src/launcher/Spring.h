#pragma once

// A damped spring of mass 1 pulling a value towards a target, described by
// its response (the period of the undamped oscillation, in seconds) and its
// damping fraction (1 settles fastest without overshoot, below 1 overshoots).
// Stiffness (2π / response)² and damping 4π · fraction / response; the motion
// is evaluated in closed form, so stepping it never drifts.
class Spring {
public:
    struct State {
        double position = 0;
        double velocity = 0;
    };

    Spring(double response, double dampingFraction);

    // The launcher's page spring: response 0.42 s, damping fraction 0.96.
    static Spring page() { return Spring(0.42, 0.96); }
    // The spring of mass 1 with the given stiffness and damping.
    static Spring interpolating(double stiffness, double damping);

    double response() const { return m_response; }
    double dampingFraction() const { return m_dampingFraction; }
    double stiffness() const;
    double damping() const;

    // Where a value that starts at start with velocity startVelocity stands
    // after time seconds when pulled towards target.
    State state(double start, double target, double startVelocity, double time) const;

    // True once the value is within tolerance of the target and nearly still.
    static bool isSettled(const State& state, double target, double tolerance);

private:
    double m_response;
    double m_dampingFraction;
};
