#pragma once

#include <span>
#include <string_view>

#include "midi_song.h"

namespace nock::sounds {

// The game's music: pieces written for it, each over a minute long.
struct Composition {
  std::string_view name;
  MidiSong (*compose)();
};

std::span<const Composition> compositionCatalogue();

}  // namespace nock::sounds
