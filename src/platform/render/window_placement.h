#pragma once
// Where the game's window was and how big, and whether it filled the screen: remembered between runs in the
// desktop's config folder ($XDG_CONFIG_HOME/nock/window, else ~/.config/nock/window), apart from the game's
// data. The text is one "key value" pair a line: x, y, width, height, fullscreen.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace nock {

struct WindowPlacement {
  glm::ivec2 position{0};  // the windowed placement, in the desktop's units
  glm::ivec2 size{0};
  bool fullscreen = false;
};

// A display's usable area in the desktop's units.
struct DisplayArea {
  glm::ivec2 position{0};
  glm::ivec2 size{0};
};

// Null for a text that lacks a field, holds something else, or gives a size under kMinimumSize.
std::optional<WindowPlacement> parseWindowPlacement(std::string_view text);
std::string formatWindowPlacement(const WindowPlacement& placement);

inline constexpr int kMinimumSize = 320;  // smaller than this the interface cannot be read

// The remembered placement on today's displays: a window whose title bar would be on no display (the
// display it was on has gone, or shrunk) is centred on the first display, and a window larger than the
// display it lands on shrinks to fit. Without displays the placement is kept.
WindowPlacement fitToDisplays(WindowPlacement placement, const std::vector<DisplayArea>& displays);

std::filesystem::path windowPlacementFile();
// Null when there is no file or it cannot be read as a placement (one log line says which, then).
std::optional<WindowPlacement> loadWindowPlacement(const std::filesystem::path& file);
// False, with a log line, when the folder or the file cannot be written.
bool saveWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement);

}  // namespace nock
