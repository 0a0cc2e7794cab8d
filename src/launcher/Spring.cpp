/*
 * Evaluates a damped spring as an exact function of time. The constructor reduces its input to a
 * finite response of at least 0.001 s and a finite fraction of at least 0, so stiffness(),
 * damping() and state() divide by the response without checks. state() works on the offset from
 * the target, picks one of three formulas by damping fraction, and keeps nothing between calls.
 */
#include "Spring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double minimumResponse = 1e-3;

// Has to run before std::max, which would let a NaN first argument through.
double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

} // namespace

Spring::Spring(double response, double dampingFraction)
    : m_response(std::max(finiteOr(response, 0.5), minimumResponse))
    , m_dampingFraction(std::max(finiteOr(dampingFraction, 1.0), 0.0))
{
}

double Spring::stiffness() const
{
    const double omega = 2 * std::numbers::pi / m_response;
    return omega * omega;
}

double Spring::damping() const
{
    return 4 * std::numbers::pi * m_dampingFraction / m_response;
}

Spring::State Spring::state(double start, double target, double startVelocity, double time) const
{
    const double x0 = start - target;
    const double v0 = startVelocity;
    const double t = std::max(time, 0.0);
    const double omega = 2 * std::numbers::pi / m_response;
    const double zeta = m_dampingFraction;

    double x = 0;
    double v = 0;
    // Near 1 the other two formulas divide by a root that goes to zero, so this band gets the
    // critical form.
    if (std::abs(zeta - 1) < 1e-9) {
        const double decay = std::exp(-omega * t);
        const double b = v0 + omega * x0;
        x = (x0 + b * t) * decay;
        v = (b - omega * (x0 + b * t)) * decay;
    } else if (zeta < 1) {
        const double omegaD = omega * std::sqrt(1 - zeta * zeta);
        const double decay = std::exp(-zeta * omega * t);
        const double a = x0;
        // Chosen so that v equals v0 at t = 0.
        const double b = (v0 + zeta * omega * x0) / omegaD;
        const double c = std::cos(omegaD * t);
        const double s = std::sin(omegaD * t);
        x = decay * (a * c + b * s);
        v = decay * ((b * omegaD - zeta * omega * a) * c - (a * omegaD + zeta * omega * b) * s);
    } else {
        const double root = omega * std::sqrt(zeta * zeta - 1);
        const double r1 = -zeta * omega + root;
        const double r2 = -zeta * omega - root;
        // Solves c1 + c2 = x0 together with c1 * r1 + c2 * r2 = v0.
        const double c2 = (v0 - r1 * x0) / (r2 - r1);
        const double c1 = x0 - c2;
        const double e1 = std::exp(r1 * t);
        const double e2 = std::exp(r2 * t);
        x = c1 * e1 + c2 * e2;
        v = c1 * r1 * e1 + c2 * r2 * e2;
    }
    return {target + x, v};
}

bool Spring::isSettled(const State& state, double target, double tolerance)
{
    // The speed limit keeps a spring from ending while it shoots through the target: at tolerance
    // 0.01 it may move at most 0.1 per second.
    return std::abs(state.position - target) <= tolerance && std::abs(state.velocity) <= tolerance * 10;
}

Spring Spring::interpolating(double stiffness, double damping)
{
    // Inverts stiffness() and damping(): 100 and 20 give a response of 0.628 s and a fraction of
    // 1.
    const double response = 2 * std::numbers::pi / std::sqrt(stiffness);
    return Spring(response, damping * response / (4 * std::numbers::pi));
}
