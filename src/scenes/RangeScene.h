#pragma once
// The range that every mode's scene is built on: the run-wide objects (the saved data, advertising), the
// sound, the "GameController" object with the mode's controller on it, the shooter with its bow, aim marks
// and arrow pool, the ground trigger and dead zones, the spawn area, the environments and target set-ups
// the mode asks for by name, and the camera rig with its side view. The mode's scene then builds its
// interface over it (scenes/GameUi.h) and hands the mode its fields.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace nock {

class AdaptiveCamera;
class BoxCollider;
class Camera;
class Component;
class GameController;
class GameObject;
class Shooter;
class SoundController;

// A target set-up on the range: its object's name, where it stands along the range, its face and height.
struct TargetSetUp {
  std::string name;
  float x = 0.f;
  float faceRadius = 1.f;
  float centreHeight = 1.7f;
};
// The three set-ups of the range: the standard 34 m, a smaller face farther and higher, and a small face on
// a tall stand closer in.
const TargetSetUp& rangeTargetSetUp(const std::string& name);  // "Target1", "Target2" or "Target3"

// An environment to build: which landscape (scenes/SceneryEnvironments.h) under which object name.
struct EnvironmentChoice {
  std::string landscape;  // "meadow", "autumn" or "snow"
  std::string name;       // the scene object's name, e.g. "Envirnment1"
};

struct RangeSceneRequest {
  std::vector<EnvironmentChoice> environments;
  std::vector<TargetSetUp> targets;
  // Puts the mode's controller (and what goes with it) on the game's object and returns the controller.
  // Runs before the game controller joins that object, so the mode is set up before the game starts.
  std::function<Component&(GameObject& game)> addMode;
};

struct RangeSceneParts {
  GameObject* game = nullptr;  // "GameController"
  GameController* gc = nullptr;
  Component* mode = nullptr;
  Shooter* shooter = nullptr;
  SoundController* sound = nullptr;
  Camera* camera = nullptr;  // the main camera
  AdaptiveCamera* rig = nullptr;
  BoxCollider* spawn = nullptr;  // "SpawnArea", switched off: only its place counts
  std::vector<GameObject*> environments;  // in the order asked for, each built active
  std::vector<GameObject*> targets;       // likewise
};

// Where the scene places the camera: the side view of the range that the third-person view returns to,
// for a screen of the given aspect ratio (width / height). It looks across the range turned 20 degrees
// towards the targets, so the target shows its face; the pivot sits at the view's left edge, the size is the
// one the rig's zoom settles on for an arrow on the bow, and the bow's line sits low in the view, above the
// HUD's bottom corners, leaving the height above it for the arrow's arc.
struct RangeSideView {
  glm::vec3 position{0.f};
  glm::vec3 eulerAngles{0.f};
  float size = 0.f;
};
RangeSideView rangeSideView(float aspect);
// The point the side view holds at its left edge: just beyond the farthest target set-up.
glm::vec3 rangeSideViewPivot();
// The height of the bow and of every arrow placed on it.
inline constexpr float kShooterHeight = 1.5f;

RangeSceneParts buildRangeScene(const RangeSceneRequest& request);

}  // namespace nock
