#pragma once
// The light of a scene as its author sets it: one sun, ambient light, the sky's colours and fog. Put one
// on an object of the scene; the sunlight travels along that object's forward direction. Without one the
// scene gets a clear midday.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/component.h"

namespace nock {

struct Lighting {
  enum class Fog { None, Linear, Exponential };

  glm::vec3 sunDirection{0.f, -1.f, 0.f};  // the way the light travels, unit length
  glm::vec3 sunColor{1.f, 0.96f, 0.88f};
  float sunIntensity = 1.f;
  glm::vec3 ambientColor{0.38f, 0.42f, 0.50f};
  // The sky: straight up, at the horizon and below it.
  glm::vec3 skyTopColor{0.25f, 0.48f, 0.85f};
  glm::vec3 skyHorizonColor{0.70f, 0.82f, 0.95f};
  glm::vec3 skyGroundColor{0.45f, 0.47f, 0.45f};
  Fog fog = Fog::None;
  glm::vec3 fogColor{0.70f, 0.82f, 0.95f};
  float fogStart = 30.f, fogEnd = 300.f;  // Linear: no fog before start, only fog beyond end
  float fogDensity = 0.01f;               // Exponential: the fraction left is exp(-density * distance)
};

class SceneLighting : public Behaviour<SceneLighting> {
 public:
  ~SceneLighting() override;

  Lighting lighting;  // sunDirection is taken from the object's forward

  // The lighting of the most recently enabled SceneLighting, or the default one.
  static Lighting active();

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace nock
