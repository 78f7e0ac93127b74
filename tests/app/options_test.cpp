/*
 * Checks the command line parser from both sides: one long argument list that sets the options
 * together, and a table of bad lists with the exact message expected for each. parseOptions
 * returns whether it succeeded and fills either the options or the error text.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace nock {
namespace {

TEST(Options, ReadsEveryOption) {
  Options o;
  std::string error;
  ASSERT_TRUE(parseOptions({"--headless", "--script", "s.txt", "--events", "-", "--seed", "42", "--data-dir", "/tmp/d",
                            "--scene", "1_Arcade", "--shots", "out", "--size", "800x600", "--ads", "off", "--record",
                            "r.txt", "--fullscreen", "--level", "7", "--debug", "--quit-after-first-frame"},
                           o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.events, "-");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.scene, "1_Arcade");
  EXPECT_EQ(o.shots, "out");
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_FALSE(o.adsEnabled);
  EXPECT_EQ(o.record, "r.txt");
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.level, 7);
  EXPECT_TRUE(o.debug);
  EXPECT_TRUE(o.quitAfterFirstFrame);
  // A default Options has the flag off, so the true above came from the argument.
  EXPECT_FALSE(Options{}.quitAfterFirstFrame);
}

TEST(Options, RefusesWhatMakesNoSense) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The levels 0 and 24 lie just outside the range 1 to 23. In the "-3" case the text after --seed
  // is read as its value, so the complaint is about the number and not about a missing value.
  const Case cases[] = {
      {{"--script"}, "--script needs a value"},
      {{"--seed", "x1"}, "--seed takes a whole number"},
      {{"--seed", "-3"}, "--seed takes a whole number"},
      {{"--size", "800"}, "--size takes WxH, e.g. 1280x720"},
      {{"--size", "0x0"}, "--size takes WxH, e.g. 1280x720"},
      {{"--ads", "maybe"}, "--ads takes on or off"},
      {{"--level", "0"}, "--level takes a story level from 1 to 23"},
      {{"--level", "24"}, "--level takes a story level from 1 to 23"},
      {{"--level", "x"}, "--level takes a story level from 1 to 23"},
      {{"--turbo"}, "unknown option --turbo (try --help)"},
  };
  for (const Case& c : cases) {
    // Fresh objects for each case keep an earlier message from passing for this one.
    Options o;
    std::string error;
    EXPECT_FALSE(parseOptions(c.args, o, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace nock
