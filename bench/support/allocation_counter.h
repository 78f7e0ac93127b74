#pragma once
// Counts every allocation of the benchmark program, so a benchmark can show that a steady frame allocates
// nothing. Include it in exactly one file of a program: it replaces the global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

namespace nock::bench {
inline std::atomic<long> allocations{0};
}  // namespace nock::bench

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  nock::bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
