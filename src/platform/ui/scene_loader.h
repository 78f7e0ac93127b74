#pragma once
// Loads a scene by name behind a loading screen: a full-screen card over every game canvas with a progress
// bar, which keeps the pointer off the scene underneath. The bar fills while the screen is up, the scene is
// built, and the screen fades out over the new scene before it goes. It counts real time, so a scene left
// paused loads all the same. A name the build does not know is the engine's one log line; the screen does
// not come up and the scene stays as it was.
//
// The loader stands on a root object of its scene; once a load is under way that object survives the load
// and takes itself away when the screen has faded.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/weak.h"

namespace nock {

class Graphic;
class Image;

class SceneLoader : public Behaviour<SceneLoader> {
 public:
  static constexpr const char* kScreenName = "SceneLoadingScreen";
  static constexpr int kSortingOrder = 900;    // over the game's canvases, under an advertisement card
  static constexpr double kShowSeconds = 0.6;  // the screen is up this long before the scene is built
  static constexpr double kFadeSeconds = 0.35;
  static constexpr float kBuiltProgress = 0.9f;  // where the bar stands when the build begins

  // Starts loading the named scene; a second request while one is under way is ignored.
  void LoadScene(std::string name);

  bool loading() const { return phase_ != Phase::Idle; }
  // 0 to 1; the bar's fill.
  float progress() const { return progress_; }

  const MethodTable& methods() const override;

 protected:
  void update() override;

 private:
  enum class Phase { Idle, Showing, Building, Fading };
  void openScreen();
  void setProgress(float p);
  void setFade(float alpha);

  // The screen's graphics and the opacity each was built with, for the fade.
  struct Faded {
    Weak<Graphic> graphic;
    float alpha;
  };

  Phase phase_ = Phase::Idle;
  std::string scene_;
  double phaseStart_ = 0;
  int64_t requestFrame_ = 0;
  float progress_ = 0.f;
  Weak<Image> bar_;
  std::vector<Faded> faded_;
};

}  // namespace nock
