// Start to first presented frame, in a window on a virtual display with software OpenGL: the game binary
// (which shows its loading screen as its first frame, then ends at --quit-after-first-frame) beside the
// bare SDL2 + OpenGL program that opens the same window and presents one frame. Also the game to the
// first frame of its menu (everything loaded: a script of one frame, then quit). The runs are interleaved,
// one Xvfb serves them all (its own start is not counted), and each figure is the whole process, from its
// start to its end, as wall time.
//
//   startup_bench [--runs N]
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Command {
  const char* name;
  std::vector<std::string> argv;
  std::vector<double> wallMs;
};

// Runs a command to its end with its output thrown away; the wall milliseconds it took.
double timed(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int devNull = ::open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    dup2(devNull, 2);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "startup_bench: %s ended with status %d\n", argv[0].c_str(), status);
    std::exit(1);
  }
  return ms;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// An Xvfb of its own for the whole run; its display name goes into DISPLAY.
pid_t startDisplay() {
  int fds[2];
  if (pipe(fds) != 0) std::exit(1);
  const pid_t server = fork();
  if (server == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const int devNull = ::open("/dev/null", O_WRONLY);
    dup2(devNull, 2);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  char number[16] = {};
  const ssize_t n = read(fds[0], number, sizeof number - 1);
  close(fds[0]);
  if (n <= 0) {
    std::fprintf(stderr, "startup_bench: Xvfb did not start\n");
    std::exit(1);
  }
  number[std::strcspn(number, "\n")] = 0;
  setenv("DISPLAY", (std::string(":") + number).c_str(), 1);
  return server;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 10;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));

  const pid_t display = startDisplay();
  const fs::path work = fs::temp_directory_path() / ("nock-startup-bench-" + std::to_string(getpid()));
  fs::create_directories(work);
  const fs::path script = work / "one-frame.txt";
  std::ofstream(script) << "frames 1\nquit\n";
  const std::string data = (work / "data").string();

  Command game{"game: start to first presented frame (the loading screen)",
               {NOCK_GAME_BINARY, "--data-dir", data, "--quit-after-first-frame"}, {}};
  Command bare{"bare SDL2 + GL: start to first presented frame", {NOCK_BARE_WINDOW}, {}};
  Command menu{"game: start to the menu's first frame (all loaded)",
               {NOCK_GAME_BINARY, "--data-dir", data, "--script", script.string()}, {}};
  Command* order[] = {&game, &bare, &menu};
  // One warm-up round: the first start of each reads its files from the disk.
  for (Command* c : order) timed(c->argv);
  for (int r = 0; r < runs; ++r)
    for (Command* c : order) c->wallMs.push_back(timed(c->argv));

  kill(display, SIGTERM);
  waitpid(display, nullptr, 0);
  fs::remove_all(work);

  auto ratio = [&](const Command& a) {
    std::vector<double> r;
    for (size_t i = 0; i < a.wallMs.size(); ++i) r.push_back(a.wallMs[i] / bare.wallMs[i]);
    return median(r);
  };
  std::printf("start-up under Xvfb, software OpenGL, %d interleaved runs (medians; ratio pair by pair)\n", runs);
  std::printf("| figure | ms (median) | min | max | / bare |\n|---|---|---|---|---|\n");
  for (Command* c : order) {
    const auto [lo, hi] = std::minmax_element(c->wallMs.begin(), c->wallMs.end());
    std::printf("| %s | %.1f | %.1f | %.1f | %.2f |\n", c->name, median(c->wallMs), *lo, *hi, ratio(*c));
  }
  return 0;
}
