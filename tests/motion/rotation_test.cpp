/*
 * Checks that the component turns its object 2 degrees about the object's own y axis on every
 * engine frame. Each test runs a known number of frames and compares the orientation with one
 * built from Euler angles.
 */
#include <gtest/gtest.h>

#include "shooting/Rotation.h"
#include "stepper.h"

namespace nock::test {
namespace {

void expectSameTurn(const glm::quat& actual, const glm::quat& expected) {
  // A quaternion and its negative are the same orientation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.f, 1e-4f);
}

struct RateRow {
  int framesPerSecond;
  float timeScale;
};

class RotationRate : public ::testing::TestWithParam<RateRow> {};

TEST_P(RotationRate, TurnsTwoDegreesEveryRenderedFrame) {
  const RateRow row = GetParam();
  Engine engine;
  engine.setTimeScale(row.timeScale);
  GameObject& coin = GameObject::create("Coin");
  coin.addComponent<Rotation>();
  for (int i = 0; i < row.framesPerSecond; ++i) engine.frame(1.0 / row.framesPerSecond);
  // One second of frames: 2 degrees each, whatever the frame time or the time scale.
  const float degreesPerSecond = 2.f * static_cast<float>(row.framesPerSecond);
  // At 30 frames this is 60 degrees; at 60 frames it is 120, even with the time scale at 0.
  expectSameTurn(coin.transform().rotation(), quatFromEuler({0, degreesPerSecond, 0}));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RotationRate,
                         ::testing::Values(RateRow{60, 1.f}, RateRow{30, 1.f}, RateRow{60, 0.f}, RateRow{30, 1.5f}),
                         [](const auto& row) {
                           // Test names cannot hold a dot, so the scale is written times ten: 1.5
                           // gives "30fps_scale15".
                           return std::to_string(row.param.framesPerSecond) + "fps_scale" +
                                  std::to_string(static_cast<int>(row.param.timeScale * 10));
                         });

TEST(Rotation, TurnsAboutTheObjectsOwnVerticalAxis) {
  Engine engine;
  GameObject& spinner = GameObject::create("Spinner");
  const glm::quat tilt = quatFromEuler({30, 0, 50});
  spinner.transform().setRotation(tilt);
  spinner.addComponent<Rotation>();
  for (int i = 0; i < 45; ++i) engine.frame(1.0 / 60.0);
  // 45 frames make 90 degrees. The turn stands on the right of the tilt to act in the object's own
  // frame; on the left it would be about the world's vertical.
  expectSameTurn(spinner.transform().rotation(), tilt * quatFromEuler({0, 90, 0}));
  const glm::vec3 axis = tilt * glm::vec3(0, 1, 0);
  EXPECT_NEAR(glm::dot(spinner.transform().up(), axis), 1.f, 1e-4f) << "its own up does not move";
}

}  // namespace
}  // namespace nock::test
