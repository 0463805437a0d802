/*
 * Compares the engine's easing curves with a second implementation written out in this file, and
 * checks the table that links eases to their names. The curve test runs once for each entry of
 * that table, so an ease added there is tested without a new line here, provided Reference knows
 * it. Separate checks cover the exact ends, input outside 0 to 1 and the overshoot of OutBack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/tween/Ease.h"

using engine::Ease;

namespace {

// The reference curves, written out from Penner's definitions in double precision.
constexpr double kPi = std::numbers::pi;
constexpr double kC1 = 1.70158;
// InOutBack draws a shrunken copy of the curve in each half. The larger constant deepens the dip
// to about 20%, and halving brings it back to about 10%.
constexpr double kC2 = kC1 * 1.525;
// One above kC1, so that the cubic and square terms differ by exactly 1 at x = 1 and InBack ends
// on its target.
constexpr double kC3 = kC1 + 1.0;

double Reference(Ease ease, double x) {
    switch (ease) {
        case Ease::Linear:
            return x;
        case Ease::InQuad:
            return x * x;
        case Ease::OutQuad:
            return 1.0 - (1.0 - x) * (1.0 - x);
        // The in-out curves use the in form up to 0.5 and a mirrored out form after it, meeting at
        // 0.5. At x = 0.75 this one gives 1 - 0.5 * 0.5 / 2 = 0.875.
        case Ease::InOutQuad:
            return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2;
        case Ease::InSine:
            return 1 - std::cos(x * kPi / 2);
        case Ease::OutSine:
            return std::sin(x * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * x) - 1) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - x * x);
        case Ease::OutCirc:
            return std::sqrt(1 - std::pow(x - 1, 2));
        case Ease::InOutCirc:
            return x < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * x, 2))) / 2
                           : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
        case Ease::InBack:
            return kC3 * x * x * x - kC1 * x * x;
        case Ease::OutBack:
            return 1 + kC3 * std::pow(x - 1, 3) + kC1 * std::pow(x - 1, 2);
        case Ease::InOutBack:
            return x < 0.5 ? (std::pow(2 * x, 2) * ((kC2 + 1) * 2 * x - kC2)) / 2
                           : (std::pow(2 * x - 2, 2) * ((kC2 + 1) * (x * 2 - 2) + kC2) + 2) / 2;
    }
    // Reached for an ease without a case above. None of the curves comes near -1 between 0 and 1,
    // so the comparison fails visibly.
    return -1;
}

}  // namespace

class EaseCurveTest : public ::testing::TestWithParam<engine::EaseName> {};

TEST_P(EaseCurveTest, MatchesTheStandardCurveAtQuarterSteps) {
    const Ease ease = GetParam().ease;
    // Quarter steps are exact in float, so the cast changes nothing and the tolerance is left for
    // the curve's own arithmetic.
    for (double x : {0.0, 0.25, 0.5, 0.75, 1.0})
        EXPECT_NEAR(engine::Evaluate(ease, static_cast<float>(x)), Reference(ease, x), 1e-5)
            << "at " << x;
    // The ends are compared without tolerance, because a tween that finishes has to land on its
    // target. Input past either end is held there: 1.5 gives 1 and -0.5 gives 0, also for the
    // curves that overshoot in between.
    EXPECT_EQ(engine::Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::Evaluate(ease, 1.0f), 1.0f);
    EXPECT_EQ(engine::Evaluate(ease, 1.5f), 1.0f);
    EXPECT_EQ(engine::Evaluate(ease, -0.5f), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseCurveTest,
                         ::testing::ValuesIn(engine::EaseNames().begin(),
                                             engine::EaseNames().end()),
                         [](const ::testing::TestParamInfo<engine::EaseName>& info) {
                             return std::string(info.param.name);
                         });

TEST(EaseNameTest, EveryEaseHasOneNameThatReadsBack) {
    // Linear plus the in, out and in-out forms of four families. A new ease changes this count and
    // needs a case in Reference.
    EXPECT_EQ(engine::EaseNames().size(), 13u);
    for (const engine::EaseName& e : engine::EaseNames()) {
        EXPECT_EQ(engine::NameOf(e.ease), e.name);
        EXPECT_EQ(engine::EaseFromName(e.name), e.ease);
    }
    EXPECT_EQ(engine::EaseFromName("InOutCirc"), Ease::InOutCirc);
    // Lookup is case-sensitive, and a name that is not found gives an empty optional, not the
    // default ease.
    EXPECT_FALSE(engine::EaseFromName("inoutcirc").has_value());
    EXPECT_FALSE(engine::EaseFromName("").has_value());
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

TEST(EaseNameTest, BackCurvesOvershootByTheStandardAmount) {
    // OutBack peaks about 10% past its end near t = 0.6.
    float peak = 0.0f;
    // The curve is flat around its peak, so steps of 0.001 miss the true maximum by far less than
    // the tolerance allows.
    for (int i = 0; i <= 1000; ++i)
        peak = std::max(peak, engine::Evaluate(Ease::OutBack, i / 1000.0f));
    EXPECT_NEAR(peak, 1.1, 0.001);
}
