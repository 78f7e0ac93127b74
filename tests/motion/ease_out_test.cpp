/*
 * Pins down an easing curve, the sine of 90 degrees times elapsed over duration, including its
 * clamp past the end and its results for negative times and for zero or negative durations.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "shooting/Transformer.h"

namespace nock::test {
namespace {

TEST(EaseOut, RisesOnAQuarterSineToExactlyOneAtTheDuration) {
  const float T = 0.4f;
  EXPECT_EQ(easeOut(0.f, T), 0.f);
  EXPECT_NEAR(easeOut(T / 2, T), std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(easeOut(T / 3, T), 0.5f, 1e-6f);
  EXPECT_EQ(easeOut(T, T), 1.f) << "arrival must be detected by a >= 1";
  EXPECT_EQ(easeOut(T * 3, T), 1.f);
  EXPECT_GT(easeOut(0.3f, T), easeOut(0.2f, T));
}

TEST(EaseOut, GoesNegativeBelowZeroElapsedTime) {
  EXPECT_LT(easeOut(-0.01f, 0.25f), 0.f);
  EXPECT_NEAR(easeOut(-0.01f, 0.25f), -0.0627905f, 1e-6f);  // sin(90 degrees * -0.04) = -sin 3.6 degrees
}

TEST(EaseOut, ANonPositiveDurationArrivesAtOnceWithoutDividingByZero) {
  EXPECT_EQ(easeOut(0.f, 0.f), 1.f);
  EXPECT_EQ(easeOut(-0.02f, 0.f), 0.f) << "a zero-length way back is home at once";
  // Elapsed time has reached the duration here, so it counts as arrived though both are negative.
  EXPECT_EQ(easeOut(-0.5f, -0.5f), 1.f);
  EXPECT_FALSE(std::isnan(easeOut(-0.52f, -0.5f)));
}

}  // namespace
}  // namespace nock::test
