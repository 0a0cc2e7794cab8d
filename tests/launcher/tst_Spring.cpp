/*
 * Checks Spring against independently written solutions of the damped oscillator, then
 * SpringAnimator against Spring. The reference solution works with the displacement from the
 * target, so a test passes start minus target and adds the target back to the position; velocities
 * need no shift. The animator tests drive time by hand through advance(), so no timer or real
 * clock affects the results. Comparisons go through one shared tolerance, except where an exact or
 * a long-run value is expected.
 */
#include "Spring.h"
#include "SpringAnimator.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <numbers>

namespace {

// The closed forms written out independently of Spring, for the three regimes.
Spring::State expected(double response, double fraction, double x0, double v0, double t)
{
    // The response is the period of the undamped oscillation in seconds, so 0.42 gives w = 14.96
    // radians per second. The fraction z picks the regime: below 1 it oscillates, at 1 and above
    // it does not.
    const double w = 2 * std::numbers::pi / response;
    const double z = fraction;
    if (z < 1) {
        const double wd = w * std::sqrt(1 - z * z);
        // Chosen so that the velocity at time 0, -z * w * x0 + b * wd, equals v0. The division
        // needs z below 1, since wd is 0 at z = 1.
        const double b = (v0 + z * w * x0) / wd;
        const double e = std::exp(-z * w * t);
        const double x = e * (x0 * std::cos(wd * t) + b * std::sin(wd * t));
        const double v = -z * w * x + e * (-x0 * wd * std::sin(wd * t) + b * wd * std::cos(wd * t));
        return {x, v};
    }
    // An exact comparison is enough because the critically damped row passes the literal 1.0.
    if (z == 1) {
        const double e = std::exp(-w * t);
        return {(x0 + (v0 + w * x0) * t) * e, ((v0 + w * x0) - w * (x0 + (v0 + w * x0) * t)) * e};
    }
    const double r1 = -z * w + w * std::sqrt(z * z - 1);
    const double r2 = -z * w - w * std::sqrt(z * z - 1);
    // Solves c1 + c2 = x0 and c1 * r1 + c2 * r2 = v0. Here z is above 1, so the two roots differ
    // and the divisor is not zero.
    const double c2 = (v0 - r1 * x0) / (r2 - r1);
    const double c1 = x0 - c2;
    return {c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t), c1 * r1 * std::exp(r1 * t) + c2 * r2 * std::exp(r2 * t)};
}

// The tolerance is absolute up to a magnitude of 1 and relative to b beyond it: 1e-9 around 0, but
// 1e-6 around -1000. Pass the reference value as b. A NaN on either side fails.
bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

} // namespace

class TestSpring : public QObject {
    Q_OBJECT

private slots:
    void pageSpringConstants();
    void closedForm_data();
    void closedForm();
    void animatorFollowsTheSpring();
    void animatorRetargetKeepsVelocity();
    void animatorSettlesAtTarget();
};

void TestSpring::pageSpringConstants()
{
    const Spring page = Spring::page();
    // Stiffness is (2π / 0.42)² = 223.80, and damping is 2 * 0.96 * 2π / 0.42 = 28.72, both for a
    // mass of 1.
    QVERIFY(near(page.stiffness(), 223.80055331268386));
    QVERIFY(near(page.damping(), 28.723132832820966));
}

void TestSpring::closedForm_data()
{
    QTest::addColumn<double>("response");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("velocity");

    QTest::newRow("page spring, one page left") << 0.42 << 0.96 << 0.0 << -1000.0 << 0.0;
    QTest::newRow("page spring after a swipe") << 0.42 << 0.96 << -120.0 << -1000.0 << -2500.0;
    QTest::newRow("bouncy") << 0.35 << 0.6 << 10.0 << 0.0 << 0.0;
    QTest::newRow("critically damped") << 0.5 << 1.0 << 0.0 << 1.0 << 3.0;
    QTest::newRow("overdamped") << 0.3 << 1.5 << 1.0 << 0.0 << -4.0;
}

void TestSpring::closedForm()
{
    QFETCH(double, response);
    QFETCH(double, fraction);
    QFETCH(double, start);
    QFETCH(double, target);
    QFETCH(double, velocity);

    const Spring spring(response, fraction);
    const Spring::State atStart = spring.state(start, target, velocity, 0);
    QVERIFY(near(atStart.position, start));
    QVERIFY(near(atStart.velocity, velocity));
    for (double t : {0.05, 0.1, 0.25, 0.5, 1.0}) {
        const Spring::State got = spring.state(start, target, velocity, t);
        const Spring::State want = expected(response, fraction, start - target, velocity, t);
        QVERIFY2(near(got.position, target + want.position), qPrintable(QString::number(t)));
        QVERIFY2(near(got.velocity, want.velocity), qPrintable(QString::number(t)));
    }
    // Long after, it rests at the target.
    const Spring::State late = spring.state(start, target, velocity, 10);
    // The slowest row is the overdamped one, which decays at about 8 per second; after 10 s a
    // factor near exp(-80) is left, far below the limit.
    QVERIFY(std::abs(late.position - target) < 1e-6);
    QVERIFY(std::abs(late.velocity) < 1e-6);
}

void TestSpring::animatorFollowsTheSpring()
{
    SpringAnimator animator;
    animator.jumpTo(0);
    animator.animateTo(-1000, -2500);
    QVERIFY(animator.isRunning());
    // Many small frames land where one closed-form step lands.
    for (int frame = 0; frame < 15; ++frame)
        animator.advance(1.0 / 60);
    // 15 frames of 1/60 s make the 0.25 s asked for here, so stepping must not add up an error of
    // its own.
    const Spring::State want = Spring::page().state(0, -1000, -2500, 0.25);
    QVERIFY(near(animator.value(), want.position));
    QVERIFY(near(animator.velocity(), want.velocity));
}

void TestSpring::animatorRetargetKeepsVelocity()
{
    SpringAnimator animator;
    animator.animateTo(1000);
    animator.advance(0.1);
    const double value = animator.value();
    const double velocity = animator.velocity();
    QVERIFY(velocity > 0);

    // No velocity is given, so the animator has to carry on with its current one; a restart from
    // rest would show as a jerk.
    animator.animateTo(2000);
    QCOMPARE(animator.value(), value);
    QCOMPARE(animator.velocity(), velocity);
    animator.advance(0.1);
    // The new motion counts its time from the retarget, hence 0.1 and not 0.2, and starts from the
    // value and velocity read just before it.
    const Spring::State want = Spring::page().state(value, 2000, velocity, 0.1);
    QVERIFY(near(animator.value(), want.position));
}

void TestSpring::animatorSettlesAtTarget()
{
    SpringAnimator animator;
    QSignalSpy settled(&animator, &SpringAnimator::settled);
    animator.animateTo(500);
    // 600 frames are 10 s of motion, a limit that ends the loop even if the animator fails to
    // settle.
    for (int frame = 0; frame < 600 && animator.isRunning(); ++frame)
        animator.advance(1.0 / 60);
    QVERIFY(!animator.isRunning());
    QCOMPARE(animator.value(), 500.0);
    // QCOMPARE has no tolerance against 0.0, so the animator must set its velocity to zero when it
    // settles, not merely stop once it is slow.
    QCOMPARE(animator.velocity(), 0.0);
    QCOMPARE(settled.count(), 1);

    // A target it already rests at starts nothing.
    animator.animateTo(500);
    QVERIFY(!animator.isRunning());
}

// The guiless main creates a QCoreApplication, so the test needs no display. The moc include below
// it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSpring)
#include "tst_Spring.moc"
