#pragma once
// The flags a player can fly on the profile: drawn from the interface's own rectangles and discs, so they
// stay crisp at every size. The drop-down stores only the index.
#include <array>
#include <string_view>

namespace nock {

class GameObject;

inline constexpr int kFlagCount = 12;
// Their names, in drop-down order; index 0 is the range's own banner for a player who picks none.
extern const std::array<std::string_view, kFlagCount> kFlagNames;

// Draws flag `index` into the object, filling it (3:2 looks right). Out of range draws the banner.
void drawFlag(GameObject& into, int index);

}  // namespace nock
