/*
 * Shows a loading card, swaps the scene behind it and fades the card away, driven by a phase that
 * advances in the per-frame update. A load request builds the card as children of the loader's own
 * object, marks that object to outlive the load and starts the clock. Updates then fill the bar,
 * ask the engine for the scene, wait for a later frame, fade, and destroy the object. Each timed
 * phase measures from a start time that must be reset when the phase begins.
 */
#include "platform/ui/scene_loader.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace nock {

namespace {

const glm::vec4 kBackdrop{0.03f, 0.05f, 0.08f, 0.94f};
const glm::vec4 kTrack{1.f, 1.f, 1.f, 0.16f};
const glm::vec4 kBar{1.f, 0.80f, 0.22f, 1.f};
const glm::vec4 kTitle{1.f, 1.f, 1.f, 1.f};

GameObject& part(const char* name, GameObject& parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pos,
                 glm::vec2 size) {
  GameObject& o = GameObject::createUi(name);
  o.transform().setParent(&parent.transform(), false);
  o.rectTransform()->place(aMin, aMax, {0.5f, 0.5f}, pos, size);
  return o;
}

Image& rounded(GameObject& o, glm::vec4 color, float radius) {
  Image& img = o.addComponent<Image>();
  img.color = color;
  img.shape = ImageShape::RoundedRectangle;
  img.cornerRadius = radius;
  img.raycastTarget = false;
  return img;
}

}  // namespace

const MethodTable& SceneLoader::methods() const {
  static const MethodTable t = MethodTable().add("LoadScene", &SceneLoader::LoadScene);
  return t;
}

void SceneLoader::LoadScene(std::string name) {
  // The check comes before any work, so a second request leaves the stored name, the clock and the
  // existing screen untouched.
  if (phase_ != Phase::Idle) return;
  Engine& engine = Engine::current();
  if (engine.sceneIndex(name) < 0) {
    // The engine refuses it with its own log line; nothing of this scene changes.
    engine.loadScene(name);
    return;
  }
  scene_ = std::move(name);
  openScreen();
  gameObject().dontDestroyOnLoad();
  phase_ = Phase::Showing;
  phaseStart_ = engine.unscaledTime();
  setProgress(0.f);
}

void SceneLoader::openScreen() {
  GameObject& root = GameObject::createUi(kScreenName);
  root.transform().setParent(&transform(), false);
  Canvas& canvas = root.addComponent<Canvas>();
  canvas.sortingOrder = kSortingOrder;
  // The backdrop takes every press: nothing under the screen can be started twice while it is up.
  GameObject& backdrop = part("LoadingBackdrop", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Image& dim = backdrop.addComponent<Image>();
  dim.color = kBackdrop;

  GameObject& title = part("LoadingTitle", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {900, 110});
  Text& t = title.addComponent<Text>();
  t.fontSize = 72;
  t.bold = true;
  t.alignment = TextAnchor::MiddleCenter;
  t.horizontalOverflow = HorizontalOverflow::Overflow;
  t.color = kTitle;
  t.setText("LOADING");

  GameObject& track = part("LoadingTrack", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {900, 44});
  rounded(track, kTrack, 22);
  // Anchored to the whole track with a size of -12, the bar is 12 units smaller each way: 900 by
  // 44 becomes 888 by 32. The radii of 22 and 16 are half those heights, which gives round ends.
  GameObject& fillObj = part("LoadingBar", track, {0, 0}, {1, 1}, {0, 0}, {-12, -12});
  Image& bar = rounded(fillObj, kBar, 16);
  bar.fillMethod = FillMethod::Horizontal;
  bar_ = &bar;

  // Gathered last, once the backdrop, title, track and bar all exist; a graphic added later would
  // not fade.
  std::vector<Graphic*> graphics;
  root.getComponentsInChildren<Graphic>(graphics, true);
  faded_.clear();
  for (Graphic* g : graphics) faded_.push_back({g, g->color.a});
}

void SceneLoader::setProgress(float p) {
  progress_ = std::clamp(p, 0.f, 1.f);
  if (Image* bar = bar_.get()) bar->fillAmount = progress_;
}

// Scales the recorded opacity, not the current one, so calling it each frame does not compound. At
// half fade the backdrop goes from 0.94 to 0.47.
void SceneLoader::setFade(float alpha) {
  for (Faded& f : faded_)
    if (Graphic* g = f.graphic.get()) g->color.a = f.alpha * alpha;
}

void SceneLoader::update() {
  Engine& engine = Engine::current();
  const double elapsed = engine.unscaledTime() - phaseStart_;
  switch (phase_) {
    case Phase::Idle: return;
    case Phase::Showing:
      setProgress(kBuiltProgress * static_cast<float>(std::min(1.0, elapsed / kShowSeconds)));
      if (elapsed < kShowSeconds) return;
      // Built at the end of this frame, after everything else of the old scene has had its say.
      engine.loadScene(scene_);
      // Remembers the frame of the request so that Building can tell when a later one has begun.
      requestFrame_ = engine.frameCount();
      phase_ = Phase::Building;
      return;
    case Phase::Building:
      if (engine.frameCount() <= requestFrame_) return;
      setProgress(1.f);
      phase_ = Phase::Fading;
      // Restarts the clock so that time spent building does not count towards the fade. The
      // elapsed value above still uses the old start, so fading waits for the next update.
      phaseStart_ = engine.unscaledTime();
      return;
    case Phase::Fading:
      setFade(static_cast<float>(std::max(0.0, 1.0 - elapsed / kFadeSeconds)));
      if (elapsed < kFadeSeconds) return;
      phase_ = Phase::Idle;
      // Takes the screen along, since its root is a child of this object.
      gameObject().destroy();
      return;
  }
}

}  // namespace nock
