#pragma once
// A distance board of the distance range: a scoreboard on two posts that reads in lit figures how far the
// archer now shoots from, as a tournament's board tells the crowd the distance of the round. The gallery
// never moves (every arrow after the first is drawn somewhere on its back half, wherever the distance
// stands), so it is the boards that show the range growing: every hit turns their figures over to the new
// distance with a bright flash that settles, and the player reads it at a glance from either view. A board
// only reads the mode's distance; the shot and the rules never see it.
#include <array>
#include <cstdint>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/component.h"

namespace nock {

class ControllerDistance;
class MeshRenderer;

class DistanceBoard : public Behaviour<DistanceBoard> {
 public:
  // Three figures before the point and one after: up to 999.9 m, far past any game played.
  static constexpr int kFigures = 4;
  static constexpr float kFlashSeconds = 0.6f;
  // The seven bars of a figure: top, upper right, lower right, bottom, lower left, upper left, middle.
  using Figure = std::array<MeshRenderer*, 7>;

  ControllerDistance* mode = nullptr;
  std::array<Figure, kFigures> figures{};
  glm::vec4 litColour{1.f};
  glm::vec4 flashColour{1.f};
  glm::vec4 darkColour{0.f, 0.f, 0.f, 1.f};

  // What the board shows: the distance to one decimal as the HUD writes it, without the unit ("8.0",
  // "112.7"), or "---.-" for a distance its figures cannot hold.
  std::string_view reading() const;
  // The bars a character of a reading lights, one bit per bar in the order above ('0' to '9', '-', ' ').
  static uint8_t barsOf(char c);

 protected:
  void update() override;

 private:
  void show(const char (&text)[6]);
  void paint(glm::vec4 lit);

  char shown_[6] = "";  // right-aligned in five characters, the point included
  float sinceChange_ = kFlashSeconds;
};

}  // namespace nock
