#pragma once
// Turns a profiler's sampling on and off through its control FIFO, waiting for each acknowledgement: the
// FIFOs of `perf record --delay=-1 --control fifo:CTL,ACK`, so that a profile holds only the frames a
// benchmark picks.
#include <cstdio>

namespace nock::bench {

struct ProfilerControl {
  FILE* ctl = nullptr;
  FILE* ack = nullptr;
  // False when either FIFO cannot be opened.
  bool open(const char* control, const char* acknowledge) {
    ctl = std::fopen(control, "w");
    ack = std::fopen(acknowledge, "r");
    return ctl && ack;
  }
  void send(const char* command) {
    if (!ctl) return;
    std::fprintf(ctl, "%s\n", command);
    std::fflush(ctl);
    char reply[16];
    if (!std::fgets(reply, sizeof reply, ack)) ctl = nullptr;
  }
};

}  // namespace nock::bench
