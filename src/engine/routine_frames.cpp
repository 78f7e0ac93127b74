#include "engine/routine.h"

#include <array>
#include <new>

namespace nock {

namespace {

// Blocks in steps of 64 bytes up to 4 KB; a larger routine's state comes from the heap each time.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;

// A handed-back block holds the link to the next one of its size.
struct FreeBlock {
  FreeBlock* next;
};
std::array<FreeBlock*, kClasses> gFree{};

std::size_t classOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep; }

}  // namespace

void* RoutineFrames::take(std::size_t bytes) {
  const std::size_t c = classOf(bytes);
  if (c >= kClasses) return ::operator new(bytes);
  if (FreeBlock* b = gFree[c]) {
    gFree[c] = b->next;
    return b;
  }
  return ::operator new(c * kStep);
}

void RoutineFrames::give(void* block, std::size_t bytes) noexcept {
  const std::size_t c = classOf(bytes);
  if (c >= kClasses) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = gFree[c];
  gFree[c] = b;
}

void RoutineFrames::warm() {
  static bool warmed = false;
  if (warmed) return;
  warmed = true;
  constexpr std::size_t kWarmClasses = 1024 / kStep, kEach = 8;
  for (std::size_t c = 1; c <= kWarmClasses; ++c)
    for (std::size_t i = 0; i < kEach; ++i) give(::operator new(c * kStep), c * kStep);
}

}  // namespace nock
