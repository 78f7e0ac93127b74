/*
 * Turns a window placement into text and back, fits it to the displays at hand and keeps it in a
 * file. Loading hands the whole file to parseWindowPlacement(), which takes all five fields or
 * nothing; saving writes what formatWindowPlacement() gives, so the two must agree on the keys.
 * Loading does not look at displays: fitToDisplays() is a separate step for the caller.
 */
#include "platform/render/window_placement.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <glm/common.hpp>

#include "engine/log.h"

namespace nock {

namespace {

// The whole text must be one number that fits an int: "12 ", "+5" and an empty value all fail.
bool readInt(std::string_view s, int& out) {
  const char* end = s.data() + s.size();
  const auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

// Whether enough of the window's top edge (where its title bar is) lies on a display to take hold of it.
bool titleBarOn(const WindowPlacement& p, const DisplayArea& d) {
  const int left = std::max(p.position.x, d.position.x);
  const int right = std::min(p.position.x + p.size.x, d.position.x + d.size.x);
  const int top = p.position.y;
  // At least 64 units of the width must show. On a 1920x1080 display at (0, 0), a 1280 wide window
  // at x = -1200 shows 80 and passes, at x = -1230 it shows 50 and fails; its top may lie from 0
  // to 1047.
  return right - left >= 64 && top >= d.position.y && top < d.position.y + d.size.y - 32;
}

}  // namespace

std::optional<WindowPlacement> parseWindowPlacement(std::string_view text) {
  WindowPlacement p;
  int seen = 0;
  int fullscreen = 0;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const size_t space = line.find(' ');
    if (space == std::string::npos) return std::nullopt;
    const std::string_view key = std::string_view(line).substr(0, space);
    const std::string_view value = std::string_view(line).substr(space + 1);
    struct Field {
      const char* name;
      int* to;
      int bit;
    };
    const Field fields[] = {{"x", &p.position.x, 1},
                            {"y", &p.position.y, 2},
                            {"width", &p.size.x, 4},
                            {"height", &p.size.y, 8},
                            {"fullscreen", &fullscreen, 16}};
    bool known = false;
    for (const Field& f : fields) {
      if (key != f.name) continue;
      if (!readInt(value, *f.to)) return std::nullopt;
      seen |= f.bit;
      known = true;
    }
    if (!known) return std::nullopt;
  }
  // 31 is 1 + 2 + 4 + 8 + 16, so every field must have appeared, in whatever order. A field given
  // twice is accepted and its last value counts.
  if (seen != 31 || p.size.x < kMinimumSize || p.size.y < kMinimumSize || (fullscreen != 0 && fullscreen != 1))
    return std::nullopt;
  p.fullscreen = fullscreen == 1;
  return p;
}

std::string formatWindowPlacement(const WindowPlacement& p) {
  std::ostringstream s;
  s << "x " << p.position.x << "\ny " << p.position.y << "\nwidth " << p.size.x << "\nheight " << p.size.y
    << "\nfullscreen " << (p.fullscreen ? 1 : 0) << "\n";
  return s.str();
}

WindowPlacement fitToDisplays(WindowPlacement p, const std::vector<DisplayArea>& displays) {
  if (displays.empty()) return p;
  const DisplayArea* on = nullptr;
  for (const DisplayArea& d : displays)
    if (titleBarOn(p, d)) {
      on = &d;
      break;
    }
  const DisplayArea& d = on ? *on : displays.front();
  p.size = glm::min(p.size, d.size);
  // The minimum is itself capped by the display, so the size never exceeds it and the clamp below
  // keeps a valid range: on a display 300 high the height ends at 300, not 320.
  p.size = glm::max(p.size, glm::ivec2(std::min(kMinimumSize, d.size.x), std::min(kMinimumSize, d.size.y)));
  // Centring needs the final size: 1280x720 on a 1920x1080 display at (0, 0) lands at (320, 180).
  if (!on) p.position = d.position + (d.size - p.size) / 2;
  // Whatever is left of the window beyond the display's edges comes back onto it.
  p.position = glm::clamp(p.position, d.position, d.position + d.size - p.size);
  return p;
}

std::filesystem::path windowPlacementFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Only an absolute path counts here; a relative or empty one falls through to HOME, and without
  // that to the current folder.
  if (config && *config == '/') return std::filesystem::path(config) / "nock" / "window";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".config" / "nock" / "window";
}

std::optional<WindowPlacement> loadWindowPlacement(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  std::optional<WindowPlacement> p = in ? parseWindowPlacement(text.str()) : std::nullopt;
  if (!p) logLine("The remembered window placement in " + file.string() + " can't be read; the window opens at its default size");
  return p;
}

bool saveWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written beside the real file and renamed over it at the end, so a failed write leaves the
  // earlier placement as it was. The inner block closes the stream before the rename.
  const std::filesystem::path temp = file.string() + ".new";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << formatWindowPlacement(placement);
    if (!out.flush()) {
      logLine("The window placement can't be remembered: " + temp.string() + " can't be written");
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    // Logged before the clean-up, because remove() overwrites ec.
    logLine("The window placement can't be remembered: " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace nock
