// The easing curves: their ends, known points of the classic equations, and the
// mirror relations between the in, out and in-out forms.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween.hpp"

namespace {

using crumb::ease;
using crumb::EaseType;

// The loops below cast each number from 0 up to this count to an EaseType, so the count holds only
// while the enumerators run from 0 without gaps and punch stays last. A curve added after punch
// would be left out of those loops.
constexpr int kEaseCount = static_cast<int>(EaseType::punch) + 1;

TEST(Easing, EveryCurveIsExactAtBothEnds) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto type = static_cast<EaseType>(i);
        SCOPED_TRACE(i);
        // Compared without a tolerance. The bare formula of easeInExpo, 2^(10t - 10), gives about
        // 0.001 at t = 0, so a curve has to pin its ends to pass.
        EXPECT_EQ(ease(type, 0.0f), 0.0f);
        // Punch is the one curve that ends where it began, at 0.
        EXPECT_EQ(ease(type, 1.0f), type == EaseType::punch ? 0.0f : 1.0f);
    }
}

TEST(Easing, KnownPointsOfTheClassicCurves) {
    struct Case {
        EaseType type;
        float t;
        float expected;
    };
    // For most families the in-out value at 0.25 is half the in value at 0.5: bounce gives
    // 0.234375 / 2 = 0.1171875. Back and elastic use other constants in their in-out forms, so
    // their values are not halves. The three bounce-out points fall on different arcs: 0.2 lies
    // before 1/2.75 and gives 7.5625 * 0.04 = 0.3025, 0.5 lies on the second arc and 0.95 on the
    // last.
    const Case cases[] = {
        {EaseType::linear, 0.3f, 0.3f},
        {EaseType::easeInQuad, 0.5f, 0.25f},
        {EaseType::easeOutQuad, 0.5f, 0.75f},
        {EaseType::easeInOutQuad, 0.25f, 0.125f},
        {EaseType::easeInCubic, 0.5f, 0.125f},
        {EaseType::easeOutCubic, 0.5f, 0.875f},
        {EaseType::easeInOutCubic, 0.25f, 0.0625f},
        {EaseType::easeInQuart, 0.5f, 0.0625f},
        {EaseType::easeOutQuart, 0.5f, 0.9375f},
        {EaseType::easeInQuint, 0.5f, 0.03125f},
        {EaseType::easeInOutQuint, 0.25f, 0.015625f},
        {EaseType::easeInSine, 0.5f, 0.2928932f},
        {EaseType::easeOutSine, 0.5f, 0.7071068f},
        {EaseType::easeInOutSine, 0.25f, 0.1464466f},
        {EaseType::easeInExpo, 0.5f, 0.03125f},
        {EaseType::easeOutExpo, 0.5f, 0.96875f},
        {EaseType::easeInOutExpo, 0.25f, 0.015625f},
        {EaseType::easeInCirc, 0.5f, 0.1339746f},
        {EaseType::easeOutCirc, 0.5f, 0.8660254f},
        {EaseType::easeOutBounce, 0.5f, 0.765625f},
        {EaseType::easeOutBounce, 0.2f, 0.3025f},
        {EaseType::easeOutBounce, 0.95f, 0.9845313f},
        {EaseType::easeInBounce, 0.5f, 0.234375f},
        {EaseType::easeInOutBounce, 0.25f, 0.1171875f},
        {EaseType::easeInBack, 0.5f, -0.0876975f},
        {EaseType::easeOutBack, 0.5f, 1.0876975f},
        {EaseType::easeInOutBack, 0.25f, -0.0996818f},
        {EaseType::easeInElastic, 0.5f, -0.015625f},
        {EaseType::easeOutElastic, 0.5f, 1.015625f},
        {EaseType::easeInOutElastic, 0.25f, 0.0119694f},
    };
    for (const Case& c : cases) {
        // A failure names the curve by its enumerator number, then the t it was sampled at.
        SCOPED_TRACE(static_cast<int>(c.type));
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(ease(c.type, c.t), c.expected, 2e-6f);
    }
}

// out(t) = 1 - in(1 - t), and an in-out curve is point-symmetric about (0.5, 0.5).
// This catches a wrong sign or offset anywhere along a curve, not only at sample points.
TEST(Easing, InOutAndInOutFormsMirrorEachOther) {
    struct Family {
        EaseType in, out, in_out;
    };
    // Linear, spring and punch have no in, out and in-out forms, so they are not listed.
    const Family families[] = {
        {EaseType::easeInQuad, EaseType::easeOutQuad, EaseType::easeInOutQuad},
        {EaseType::easeInCubic, EaseType::easeOutCubic, EaseType::easeInOutCubic},
        {EaseType::easeInQuart, EaseType::easeOutQuart, EaseType::easeInOutQuart},
        {EaseType::easeInQuint, EaseType::easeOutQuint, EaseType::easeInOutQuint},
        {EaseType::easeInSine, EaseType::easeOutSine, EaseType::easeInOutSine},
        {EaseType::easeInExpo, EaseType::easeOutExpo, EaseType::easeInOutExpo},
        {EaseType::easeInCirc, EaseType::easeOutCirc, EaseType::easeInOutCirc},
        {EaseType::easeInBounce, EaseType::easeOutBounce, EaseType::easeInOutBounce},
        {EaseType::easeInBack, EaseType::easeOutBack, EaseType::easeInOutBack},
        {EaseType::easeInElastic, EaseType::easeOutElastic, EaseType::easeInOutElastic},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(static_cast<int>(f.in));
        // Starts past 0, because the ends have an exact test of their own. t is a running sum and
        // 1 - t is rounded again, which a steep stretch of a curve enlarges; hence a wider
        // tolerance than for the known points.
        for (float t = 0.05f; t < 1; t += 0.05f) {
            EXPECT_NEAR(ease(f.out, t), 1 - ease(f.in, 1 - t), 2e-5f) << "t=" << t;
            EXPECT_NEAR(ease(f.in_out, t) + ease(f.in_out, 1 - t), 1, 2e-5f) << "t=" << t;
        }
    }
}

TEST(Easing, CurvesAreContinuousWhereTheirPiecesMeet) {
    // Piecewise curves (bounce, every in-out) must not jump at their joins. The
    // margin allows for the steepest join, in-out circ, whose tangent is upright.
    for (int i = 0; i < kEaseCount; ++i) {
        auto type = static_cast<EaseType>(i);
        SCOPED_TRACE(i);
        // An in-out curve changes halves at 0.5; the other three are where the arcs of bounce-out
        // meet, about 0.364, 0.727 and 0.909.
        for (float join : {0.5f, 1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) {
            // In-out circ sets the margin: a millionth before 0.5 it is about 0.499 and a
            // millionth after about 0.501, a step of 0.002 although the curve has no jump.
            EXPECT_NEAR(ease(type, join - 1e-6f), ease(type, join + 1e-6f), 3e-3f) << join;
        }
    }
}

TEST(Easing, SpringOvershootsThenSettlesAndPunchComesBack) {
    float highest = 0;
    // The peak is searched for in steps of 0.01, so the test does not depend on where along the
    // curve the spring overshoots.
    for (float t = 0; t <= 1; t += 0.01f) highest = std::max(highest, ease(EaseType::spring, t));
    EXPECT_GT(highest, 1.02f);
    // Sampled just short of 1, because the value at 1 itself is exact and would not show whether
    // the spring had settled by then.
    EXPECT_NEAR(ease(EaseType::spring, 0.99f), 1, 0.01f);

    // Only the size of the swing is checked, so the punch may start in either direction.
    EXPECT_GT(std::fabs(ease(EaseType::punch, 0.15f)), 0.3f);
    EXPECT_NEAR(ease(EaseType::punch, 0.999f), 0, 0.01f);
}

}  // namespace
