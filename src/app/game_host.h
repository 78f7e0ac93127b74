/*
 * Declares the ScriptHost that connects a ScriptRunner to the live game, built on references to
 * the input, interface and renderer, which must outlive it. The frame loop stores each frame's
 * length here and the script's waiting tasks read it back, so script time follows the frames and
 * has no clock of its own.
 */
#pragma once
// The running game as the script runner sees it: input goes in through the same path a player's takes.
#include <string>

#include "app/script.h"

namespace nock {

class Input;
class RenderSystem;
class UiSystem;

class GameHost : public ScriptHost {
 public:
  GameHost(Input& input, UiSystem& ui, RenderSystem& render, std::string shotsDir)
      : input_(input), ui_(ui), render_(render), shots_(std::move(shotsDir)) {}

  // runFrames calls this after the runner's beforeFrame, so a waiting task reads the length of the
  // previous frame.
  void setFrameSeconds(double s) { frameSeconds_ = s; }

  glm::vec2 screenSize() const override;
  void pointerDown(glm::vec2 pixels) override;
  void pointerMove(glm::vec2 pixels) override;
  void pointerUp() override;
  bool keyDown(const std::string& name) override;
  bool keyUp(const std::string& name) override;
  void typeText(const std::string& text) override;
  bool padButton(const std::string& name, bool down) override;
  void padStick(glm::vec2 deflection) override;
  void padTrigger(float pull) override;
  std::optional<glm::vec2> controlCentre(GameObject& obj) const override;
  bool setPref(const std::string& key, const std::string& type, const std::string& value) override;
  bool screenshot(const std::string& name) override;
  double frameSeconds() const override { return frameSeconds_; }

 private:
  Input& input_;
  UiSystem& ui_;
  RenderSystem& render_;
  std::string shots_;
  glm::vec2 pointer_{0.f};
  double frameSeconds_ = 1.0 / 60.0;
};

}  // namespace nock
