// Renders each environment with a target, the bow and an arrow placed as the game places them, from the
// first-person camera on the bow and from the side camera, to PNG files: run it under xvfb-run and look.
//
//   scenery_shots <output folder> [1|2|3 ...]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "scenes/RangeVisualsArrow.h"
#include "scenes/RangeVisualsBow.h"
#include "scenes/RangeVisualsTarget.h"
#include "scenes/SceneryEnvironments.h"
#include "scenes/SceneryLayout.h"

using namespace nock;

namespace {

// The parts that move together when the bow is drawn. string stays null until main() has created
// the line, so pose() must not be called before that.
struct Rig {
  BowVisual bow;
  ArrowVisual arrow;
  LineRenderer* string = nullptr;
};

// Runs the string from one limb's end over the arrow's nock to the other limb's end. The points
// are copied as world positions, so this has to run again whenever the bow, its limbs or the arrow
// have moved.
void updateString(Rig& rig) {
  rig.string->setPosition(0, rig.bow.stringStart->transform().position());
  rig.string->setPosition(1, rig.arrow.nockPoint->transform().position());
  rig.string->setPosition(2, rig.bow.stringEnd->transform().position());
}

// The bow's draw as the game poses it: the arrow slides back along the bow's x, both limbs bend.
void pose(Rig& rig, float normalizedPower) {
  // At a power of 0.8 the arrow slides back 1.2 and both limbs bend by 24 degrees; at 0 everything
  // is at rest.
  rig.arrow.root->transform().setLocalPosition({-1.5f * normalizedPower, 0.f, 0.f});
  const float bend = 30.f * normalizedPower;
  rig.bow.upperLimb->transform().setLocalEulerAngles({0.f, 0.f, bend});
  rig.bow.lowerLimb->transform().setLocalEulerAngles({180.f, 0.f, bend});
  updateString(rig);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder> [1|2|3 ...]\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  std::vector<int> wanted;
  // atoi() turns a word that is no number into 0, which the range check in the drawing loop skips.
  for (int i = 2; i < argc; ++i) wanted.push_back(std::atoi(argv[i]));
  if (wanted.empty()) wanted = {1, 2, 3};

  Engine engine;
  std::string error;
  WindowOptions options;
  options.resizable = false;
  auto window = Window::open(options, error);
  if (!window) {
    std::fprintf(stderr, "no window: %s\n", error.c_str());
    return 1;
  }
  RenderSystem render(window.get());

  const EnvironmentVisual envs[3] = {buildEnvironment("meadow", "Envirnment1"), buildEnvironment("autumn", "Envirnment2"),
                                     buildEnvironment("snow", "Envirnment3")};
  // The environments stand in the same place, so all start hidden and the loop below shows one at
  // a time.
  for (const EnvironmentVisual& e : envs) e.root->setActive(false);

  buildTargetVisual();
  Rig rig;
  rig.bow = buildBowVisual();
  rig.bow.root->transform().setPosition({kShooterX, 1.5f, 0.f});
  // The half turn points the bow's x axis towards the world's -x, down the range, so an arrow
  // drawn back along the bow's -x moves towards +x.
  rig.bow.root->transform().setEulerAngles({0.f, -180.f, 0.f});
  rig.arrow = buildArrowVisual();
  rig.arrow.root->transform().setParent(&rig.bow.root->transform(), false);
  rig.arrow.root->transform().setLocalPosition(glm::vec3(0.f));
  // World angles, set after the parent, so the bow's half turn is not added on top: -90 about y
  // points the arrow's forward axis along -x.
  rig.arrow.root->transform().setEulerAngles({0.f, -90.f, 0.f});
  GameObject& stringObject = GameObject::create("BowString");
  rig.string = &stringObject.addComponent<LineRenderer>();
  // The line needs its three points before updateString() can set them by index.
  rig.string->setPositionCount(3);
  rig.string->width = kBowStringWidth;
  rig.string->color = kBowStringColor;

  GameObject& cameraObject = GameObject::create("Main Camera");
  cameraObject.setTag("MainCamera");
  Camera& cam = cameraObject.addComponent<Camera>();

  // Hangs the camera on the bow. The bow's -180 and the local 90 about y add up to -90, so it
  // looks down the range.
  auto firstPerson = [&](float fov) {
    cameraObject.transform().setParent(&rig.bow.root->transform(), false);
    cameraObject.transform().setLocalPosition({-2.5f, 0.78f, 0.75f});
    cameraObject.transform().setLocalEulerAngles({0.f, 90.f, 0.f});
    cam.orthographic = false;
    cam.fieldOfView = fov;
  };
  // size is half the height of the picture and size * aspect half its width, so the camera stands
  // half a picture away from pivotX and x = -5 stays on the picture's edge whatever the window's
  // shape. At size 12 the camera is 0.45 * 12 = 5.4 high, which leaves more room above the ground
  // than below it.
  auto side = [&](float size, float tilt) {
    cameraObject.transform().setParent(nullptr, false);
    const float pivotX = -5.f;
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    cameraObject.transform().setPosition({pivotX + size * aspect, 0.45f * size, kSideCameraZ});
    cameraObject.transform().setEulerAngles({tilt, 0.f, 0.f});
    cam.orthographic = true;
    cam.orthographicSize = size;
  };
  auto look = [&](glm::vec3 from, glm::vec3 euler, float fov) {
    // Takes the camera off the bow, where firstPerson() put it, so that the position and angles
    // are the world's own.
    cameraObject.transform().setParent(nullptr, false);
    cameraObject.transform().setPosition(from);
    cameraObject.transform().setEulerAngles(euler);
    cam.orthographic = false;
    cam.fieldOfView = fov;
  };
  // A picture that cannot be made is reported on stderr and the remaining ones are still tried.
  auto shoot = [&](int env, const char* what) {
    const std::string path = out + "/env" + std::to_string(env) + "_" + what + ".png";
    if (!render.screenshot(path)) std::fprintf(stderr, "failed: %s\n", path.c_str());
    else std::printf("%s\n", path.c_str());
  };

  // Pose and camera stay as they were last set, so a shot changes just what differs from the one
  // before: the three side views share one pose at rest. Set the pose again when moving a shot to
  // another place in the order.
  for (int n : wanted) {
    if (n < 1 || n > 3) continue;
    envs[n - 1].root->setActive(true);
    pose(rig, 0.f);
    firstPerson(110.f);
    shoot(n, "fpv_wide");
    pose(rig, 0.8f);
    firstPerson(60.f);
    shoot(n, "fpv_draw");
    pose(rig, 0.f);
    side(12.f, 0.f);
    shoot(n, "side");
    side(12.f, 8.f);
    shoot(n, "side_tilt");
    side(30.f, 0.f);
    shoot(n, "side_wide");
    look({9.f, 1.9f, 2.5f}, {0.f, -110.f, 0.f}, 50.f);
    shoot(n, "target");
    pose(rig, 0.8f);
    look({kShooterX - 0.2f, 1.6f, -3.2f}, {0.f, 0.f, 0.f}, 50.f);
    shoot(n, "bow");
    // Hidden again before the next one is shown, or two landscapes would stand in one picture.
    envs[n - 1].root->setActive(false);
  }
  return 0;
}
