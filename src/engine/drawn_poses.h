#pragma once
// Where things are drawn when that is not where the game has them. A body moved by the fixed physics steps
// is drawn between its last two stepped placements, by the part of a step that the frame's time has run
// into the next one, so that it moves evenly from frame to frame, also on frames without a step. The game
// keeps seeing the stepped placement in its transforms; only drawing reads what is kept here.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace nock {

class Transform;

class DrawnPoses {
 public:
  // Drawing moves `body` and everything under it by `shift`, a rigid motion in world space (it replaces
  // the body's shift set before).
  static void set(const Transform& body, const glm::mat4& shift);
  static void remove(const Transform& body);
  static void clear();
  static bool empty();

  // Whether anything draws the game: a run without a window has no use for the drawn poses, and nothing
  // works them out (setting it off clears them). On until a renderer says otherwise.
  static void setDrawing(bool drawing);
  static bool drawing();

  // The shift of the nearest body at or above `t`; none is the identity.
  static glm::mat4 shift(const Transform& t);
  // The world matrix `t` is drawn with: its own, moved by the shift of the nearest body at or above it.
  static glm::mat4 worldMatrix(const Transform& t);
  // How far drawing moves the world position of `t`.
  static glm::vec3 offset(const Transform& t);

 private:
  static const glm::mat4* shiftFor(const Transform& t);
};

}  // namespace nock
