#pragma once
// The scenery's own random numbers: a fixed seed per environment, so every load of a scene lays out the
// same trees and flowers, and the game's random source (which the rules draw from) is left untouched.
#include <cstdint>

namespace nock {

class SceneryRandom {
 public:
  explicit SceneryRandom(uint64_t seed) : state_(seed) {}

  // Uniform in [lo, hi).
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  // Uniform index in [0, count).
  int index(int count) { return static_cast<int>(unit() * static_cast<float>(count)) % count; }

 private:
  // splitmix64: small, fast and the same on every platform.
  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }

  uint64_t state_;
};

}  // namespace nock
