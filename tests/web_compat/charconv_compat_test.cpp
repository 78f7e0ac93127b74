// The floating-point to_chars / from_chars of the browser build against the desktop's standard library:
// the same characters for every value written, the same value and stopping place for every text read.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "charconv_compat.h"

namespace {

// Both helpers build the string from the returned end pointer, because to_chars writes no
// terminating zero.
template <class T>
std::string library(T v) {
  char buf[512];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

template <class T>
std::string compat(T v) {
  char buf[512];
  const auto r = nock::compat::shortest(buf, buf + sizeof buf, v);
  // A reported error fails the test here, so a value that did not fit can't pass as a shortened
  // text.
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

TEST(CharconvCompat, WritesTheShortestFormLikeTheLibrary) {
  // The shortest form takes the fixed or the scientific spelling, whichever has fewer characters,
  // with fixed winning a tie. So 1e5f is written 1e+05 while 20100.f stays 20100, and the list has
  // values on both sides of that choice.
  const float floats[] = {0.1f, 1e6f, 1e5f, 123456.f, 1234567.f, 0.0001f, 1e-5f, 3.4e38f, 1e-45f, -2.5f, 100.f,
                          1.f, 0.f, -0.f, 1e7f, 12345678.f, 1.5e-7f, 33.99459f, 0.0167f, 20100.f,
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()};
  for (float v : floats) EXPECT_EQ(compat(v), library(v)) << v;
  const double doubles[] = {0.1, 1e21, 1e22, 123456789012345680.0, 5e-324, 1.7976931348623157e308, -0.0, 2.0 / 3.0};
  for (double v : doubles) EXPECT_EQ(compat(v), library(v)) << v;
}

TEST(CharconvCompat, WritesEveryKindOfFloatLikeTheLibrary) {
  // Random bit patterns reach every exponent, the subnormals and the huge whole numbers alike.
  std::mt19937 rng(7);
  // Every mismatch is counted, but only the first four are printed, so a broad failure doesn't
  // flood the log. The fixed seed gives the same patterns on each run.
  int mismatches = 0;
  for (int i = 0; i < 50000; ++i) {
    const float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
    // NaN is left out because its spelling, with sign or payload, is up to each library.
    if (!std::isnan(f) && compat(f) != library(f) && ++mismatches < 5) ADD_FAILURE() << library(f) << " vs " << compat(f);
    const double d = std::bit_cast<double>((static_cast<uint64_t>(rng()) << 32) | rng());
    if (!std::isnan(d) && compat(d) != library(d) && ++mismatches < 5) ADD_FAILURE() << library(d) << " vs " << compat(d);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(CharconvCompat, WritesAFixedPrecisionLikeTheLibrary) {
  // -3.00005 lies next to the midpoint between two four-digit results, so its last digit depends
  // on the exact binary value. 1e-9 must come out as 0.0000.
  const double values[] = {0.0, 0.016666666, 61.0667, 1e-9, 123456.78915, -3.00005};
  for (double v : values) {
    char a[64], b[64];
    const auto ra = std::to_chars(a, a + sizeof a, v, std::chars_format::fixed, 4);
    const auto rb = nock::compat::withFormat(b, b + sizeof b, v, std::chars_format::fixed, 4);
    EXPECT_EQ(std::string(b, rb.ptr), std::string(a, ra.ptr)) << v;
  }
}

TEST(CharconvCompat, RefusesABufferTooSmall) {
  // Both values need six characters, 123.25 and 1.5000, so neither fits in three bytes.
  char buf[3];
  EXPECT_EQ(nock::compat::shortest(buf, buf + sizeof buf, 123.25f).ec, std::errc::value_too_large);
  EXPECT_EQ(nock::compat::withFormat(buf, buf + sizeof buf, 1.5, std::chars_format::fixed, 4).ec,
            std::errc::value_too_large);
}

TEST(CharconvCompat, ReadsLikeTheLibrary) {
  const char* texts[] = {"1.5", "-2.25e3", "0.1", "1e-45", "1e-50", "1e39", "3.4028235e38", ".5", "5.", "-",
                         "", "+1", " 1", "0x10", "-0x1p3", "inf", "-infinity", "nan", "12abc", "1e", "1e+", "e5",
                         "00012.5000", "-0"};
  for (const char* t : texts) {
    const std::string s = t;
    // The odd starting value shows whether a refused text leaves the output alone: where want
    // stays 42, got must too.
    float want = 42.f, got = 42.f;
    const auto a = std::from_chars(s.data(), s.data() + s.size(), want);
    const auto b = nock::compat::parse(s.data(), s.data() + s.size(), got);
    EXPECT_EQ(b.ec, a.ec) << '"' << s << '"';
    // The stopping place is compared as an offset: 12abc stops after two characters, and 1e after
    // one, since an exponent without digits is not part of the number.
    EXPECT_EQ(b.ptr - s.data(), a.ptr - s.data()) << '"' << s << '"';
    // NaN never equals itself, so it is checked by kind. Other results are compared by bits, which
    // tells -0 from 0.
    if (std::isnan(want)) EXPECT_TRUE(std::isnan(got)) << s;
    else EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want)) << '"' << s << '"';
  }
}

TEST(CharconvCompat, ReadsBackEveryWrittenValue) {
  std::mt19937 rng(11);
  for (int i = 0; i < 50000; ++i) {
    const double d = std::bit_cast<double>((static_cast<uint64_t>(rng()) << 32) | rng());
    if (std::isnan(d)) continue;
    // The library's shortest text is guaranteed to read back to the same double, so a difference
    // here comes from parse.
    const std::string s = library(d);
    double back = 0;
    const auto r = nock::compat::parse(s.data(), s.data() + s.size(), back);
    ASSERT_EQ(r.ec, std::errc()) << s;
    ASSERT_EQ(back, d) << s;
  }
}

}  // namespace
