/*
 * Reads the command line into Options in one pass from left to right. A switch sets its field, an
 * option with a value also consumes the argument after it, and numbers are checked on the spot.
 * The first argument that doesn't fit ends the pass with false and a message; out may already hold
 * earlier values by then. When an option is repeated, the later one wins.
 */
#include "app/options.h"

#include <charconv>

namespace nock {

namespace {
// Both numbers must use up their part of the string. In "1280x720" the x is at index 4, so the
// first number has to end there and the second at the end of the string; "1280x720p" and "x720"
// fail. Each side may be 64 to 16384. w and h can be changed even when the result is false.
bool parseSize(const std::string& s, int& w, int& h) {
  const size_t x = s.find('x');
  if (x == std::string::npos) return false;
  auto a = std::from_chars(s.data(), s.data() + x, w);
  auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
  return a.ec == std::errc() && a.ptr == s.data() + x && b.ec == std::errc() && b.ptr == s.data() + s.size() &&
         w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}
}  // namespace

// Defaults and ranges are spelled out by hand here, so a change to Options or to a check in
// parseOptions needs the same change in this text.
const char* usageText() {
  return "Usage: nock [options]\n"
         "Nock: an archery game. Press to draw the bow, release to shoot.\n"
         "\n"
         "  --headless            no window, no GPU, no audio device; frames of exactly 1/60 s\n"
         "  --script FILE         drive the game from a script (see docs/headless.md)\n"
         "  --events FILE         write the trace as JSON Lines ('-' for standard output)\n"
         "  --record FILE         write what the player did as a script that replays it\n"
         "  --seed N              seed of the random source (default 1)\n"
         "  --data-dir DIR        where settings and records live (default: $XDG_DATA_HOME/nock)\n"
         "  --scene NAME|INDEX    scene to start in (default: build index 0, the menu)\n"
         "  --level N             play story level N (1 to 23): chosen as in the menu, then 1_Arcade\n"
         "  --shots DIR           folder for screenshots (default: the current folder)\n"
         "  --size WxH            window size (default 1280x720)\n"
         "  --fullscreen          fill the screen\n"
         "  --ads on|off          the offline advertising provider (default on)\n"
         "  --debug               show the debug controls in the game scenes\n"
         "  --quit-after-first-frame  end the run once its first frame is shown (start-up timing)\n"
         "  --help                this text\n"
         "  --version             the version\n";
}

// args comes without the program name. --help does not end the pass, so "--help --bogus" is still
// an error.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // Stepping i keeps the loop from reading the value as an option. The value is taken as it
      // stands, which lets "--events -" through.
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") out.help = true;
    else if (a == "--version") out.version = true;
    else if (a == "--headless") out.headless = true;
    else if (a == "--fullscreen") out.fullscreen = true;
    else if (a == "--debug") out.debug = true;
    else if (a == "--quit-after-first-frame") out.quitAfterFirstFrame = true;
    else if (a == "--script") { if (!value(out.script)) return false; }
    else if (a == "--events") { if (!value(out.events)) return false; }
    else if (a == "--record") { if (!value(out.record)) return false; }
    else if (a == "--data-dir") { if (!value(out.dataDir)) return false; }
    else if (a == "--shots") { if (!value(out.shots)) return false; }
    else if (a == "--scene") { if (!value(out.scene)) return false; }
    else if (a == "--seed") {
      if (!value(v)) return false;
      auto r = std::from_chars(v.data(), v.data() + v.size(), out.seed);
      // The seed is unsigned, so "-1" is refused, and so are "12x", where reading stops early, and
      // a number beyond 64 bits.
      if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
        error = "--seed takes a whole number";
        return false;
      }
    } else if (a == "--level") {
      if (!value(v)) return false;
      auto r = std::from_chars(v.data(), v.data() + v.size(), out.level);
      // Refusing 0 leaves it free to mean that no level was given.
      if (r.ec != std::errc() || r.ptr != v.data() + v.size() || out.level < 1 || out.level > 23) {
        error = "--level takes a story level from 1 to 23";
        return false;
      }
    } else if (a == "--size") {
      if (!value(v)) return false;
      if (!parseSize(v, out.width, out.height)) {
        error = "--size takes WxH, e.g. 1280x720";
        return false;
      }
      // With this set, openWindow does not look up the remembered window placement.
      out.sizeGiven = true;
    } else if (a == "--ads") {
      if (!value(v)) return false;
      if (v != "on" && v != "off") {
        error = "--ads takes on or off";
        return false;
      }
      out.adsEnabled = v == "on";
    } else {
      error = "unknown option " + a + " (try --help)";
      return false;
    }
  }
  return true;
}

}  // namespace nock
