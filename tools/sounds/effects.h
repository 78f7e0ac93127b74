#pragma once

#include <span>
#include <string_view>

#include "dsp.h"

namespace nock::sounds {

// One sound effect of the game: its file name (without extension) and the
// recipe that plays it dry, before fades and levelling.
struct Effect {
  std::string_view name;
  Buffer (*make)();
};

std::span<const Effect> effectCatalogue();

}  // namespace nock::sounds
