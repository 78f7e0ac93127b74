#pragma once
#include <cstdint>
#include <random>

namespace nock {

// The one seeded source of random numbers. The mapping from raw bits to ranges is our own, so a seed
// gives the same numbers with every standard library.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }

  // An integer from [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // A float from the closed range [min, max].
  float range(float min, float max);

 private:
  std::mt19937_64 gen_;
};

}  // namespace nock
