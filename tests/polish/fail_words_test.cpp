// The failure card says how close the level came, from no points at all to a few points short.
#include <gtest/gtest.h>

#include <string>

#include "headless_run.h"
#include "scenes/LevelFailMessage.h"

namespace nock::test {
namespace {

// Calls the wording function directly, without running the game.
TEST(FailWords, FitHowCloseTheScoreCame) {
  struct Case {
    int score, required;
    const char* words;
  };
  // The cases sit on both sides of each change of wording. With 15 required, 10 is "so close" and
  // 9 is not; 8 is over half and 7 is under. 55 of 110 shows that exactly half gets the friendlier
  // words, and 104 of 110 that "close" is counted in points, not as a share: 6 short is too far.
  const Case cases[] = {
      {0, 15, "No points this time. Hold the draw steady and aim for the middle of the target."},
      {14, 15, "So close! Just 1 point short of 15. One more good arrow would have done it."},
      {10, 15, "So close! Just 5 points short of 15. One more good arrow would have done it."},
      {9, 15, "9 of 15 points, 6 to go. A few hits nearer the middle will clear the level."},
      {7, 15, "7 of 15 points. Every ring counts: aim for the middle and keep your arrows on the target."},
      {8, 15, "8 of 15 points, 7 to go. A few hits nearer the middle will clear the level."},
      {55, 110, "55 of 110 points, 55 to go. A few hits nearer the middle will clear the level."},
      {54, 110, "54 of 110 points. Every ring counts: aim for the middle and keep your arrows on the target."},
      {104, 110, "104 of 110 points, 6 to go. A few hits nearer the middle will clear the level."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + " of " + std::to_string(c.required));
    EXPECT_EQ(LevelFailMessage::wordsFor(c.score, c.required), c.words);
  }
}

// Level 1 (three arrows, 15 points) lost in the headless game: the card's message, as the trace shows it.
TEST(FailWords, TheFailureCardShowsThemWhenTheLevelIsLost) {
  struct Case {
    const char* shots;
    const char* startOfWords;
  };
  // The second case needs the first arrow to score 10, which leaves the level 5 short, the largest
  // gap still called close.
  const Case cases[] = {
      {"aim 0\naim 0\naim 0\n", "No points this time."},
      {"aim 10\naim 0\naim 0\n", "So close! Just 5 points short of 15."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shots);
    const HeadlessRun run = runHeadless(std::string("setpref ArcadeSkipHelp int 1\nsetpref Levels int 1\n"
                                                    "load 1_Arcade\nuntil state InGame\n") +
                                        c.shots + "until active Panel_Fail timeout 20\nframes 2\nquit\n");
    ASSERT_EQ(run.status, 0);
    // Each later match overwrites the earlier one, so this ends as the last text the message was
    // given. It stays empty if there was none, and the check below then fails.
    std::string shown;
    for (const std::string& l : run.events("text"))
      if (l.find("\"obj\":\"Message\"") != std::string::npos) shown = l;
    // Including the opening quote of the text ties the words to the start of the message.
    EXPECT_NE(shown.find(std::string("\"text\":\"") + c.startOfWords), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace nock::test
