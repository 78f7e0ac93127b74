#pragma once
// Resumable routines: C++20 coroutines that wait seconds of scaled game time or one frame.
//   Routine GameOver() { co_await WaitSeconds{2}; ... }
//   startRoutine(GameOver());
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace nock {

// Where routines keep their state while they wait: blocks handed back when a routine ends are handed out
// again to the next of a like size, so that starting a routine in play allocates nothing once one of its
// size has run. Routines run on the game's thread only.
class RoutineFrames {
 public:
  static void* take(std::size_t bytes);
  static void give(void* block, std::size_t bytes) noexcept;
  // Makes blocks ahead for the usual sizes (up to 1 KB, a few of each), once; a scene's build calls it.
  static void warm();
};

class Routine {
 public:
  struct promise_type {
    static void* operator new(std::size_t bytes) { return RoutineFrames::take(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { RoutineFrames::give(block, bytes); }
    double resumeAt = 0;       // scaled game time at which the routine may continue
    int64_t resumeFrame = 0;   // frame from which it may continue
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

// Waits the given seconds of scaled game time.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace nock
