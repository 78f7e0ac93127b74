/*
 * Maps raw 64-bit generator output onto integer and float ranges.
 */
#include "engine/random.h"

namespace nock {

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the span can exceed the int range.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // The limit is a multiple of span: for span 10, the top six raw values are redrawn.
  uint64_t v;
  do {
    v = gen_();
  } while (v >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(v % span));
}

float Random::range(float min, float max) {
  // 53 bits fit a double exactly.
  const double u = static_cast<double>(gen_() >> 11) / static_cast<double>((1ull << 53) - 1);  // [0, 1]
  return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

}  // namespace nock
