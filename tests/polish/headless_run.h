/*
 * Lets a test play the real game as a child process. The script goes in as a file, the game's
 * events come back as lines of another, and the caller picks them out by name.
 */
#pragma once
// Runs the headless game on a script in a fresh data folder and hands back its trace and exit status.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_dir.h"

#ifndef NOCK_GAME_BINARY
#error "NOCK_GAME_BINARY must name the game's executable"
#endif

namespace nock::test {

struct HeadlessRun {
  int status = 0;
  std::vector<std::string> trace;

  // Matches the raw text of a line without parsing it, so the name must be exact and the trace
  // must have no space after the colon.
  std::vector<std::string> events(const std::string& ev) const {
    std::vector<std::string> out;
    for (const std::string& l : trace)
      if (l.find("\"ev\":\"" + ev + "\"") != std::string::npos) out.push_back(l);
    return out;
  }
};

inline HeadlessRun runHeadless(const std::string& script, const std::string& options = "") {
  const test::TempDir folder("nock-polish");
  const std::filesystem::path& dir = folder.path();
  // The unnamed stream closes at the end of this statement, so the script is complete on disk
  // before the game starts.
  std::ofstream(dir / "script.txt") << script;
  const std::string command = std::string("'") + NOCK_GAME_BINARY + "' --headless " + options + " --data-dir '" +
                              (dir / "data").string() + "' --script '" + (dir / "script.txt").string() +
                              "' --events '" + (dir / "trace.jsonl").string() + "' > '" + (dir / "out.txt").string() +
                              "' 2>&1";
  HeadlessRun run;
  // This is the raw result of system(), not the exit code itself: on Linux an exit code of 1 reads
  // as 256. Compare it with 0 only.
  run.status = std::system(command.c_str());
  std::ifstream in(dir / "trace.jsonl");
  for (std::string l; std::getline(in, l);) run.trace.push_back(l);
  return run;
}

}  // namespace nock::test
