#pragma once
// The command line of the nock binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nock {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool fullscreen = false;
  int width = 1280, height = 720;
  bool sizeGiven = false;  // --size: the window opens at that size, not where it was last time
  std::string script;
  std::string events;  // "-": standard output
  std::string record;
  std::string dataDir;
  std::string shots = ".";
  std::string scene;   // name or build index; empty: build index 0
  int level = 0;       // 0: not given; otherwise the story level to start, as the menu would choose it
  uint64_t seed = 1;
  bool adsEnabled = true;
  bool debug = false;  // the scenes offer their debug controls (a player's build has none)
  bool quitAfterFirstFrame = false;  // the run ends once its first frame is shown (start-up timing)
};

// False with a message for a command line that makes no sense.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* usageText();

}  // namespace nock
