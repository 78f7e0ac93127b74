/*
 * Calls the static app services in headless mode and reads their effects from the trace, the
 * engine and the current notice. The fixture configures the services before each test and resets
 * them afterwards, since their settings outlive it.
 */
#include "platform/services/app_services.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "trace_log.h"

namespace nock {
namespace {

class AppServicesTest : public ::testing::Test {
 protected:
  AppServicesTest() {
    ServiceSettings s;
    s.headless = true;
    AppServices::configure(s);
  }
  ~AppServicesTest() override { AppServices::configure({}); }
  Engine engine;
  test::TraceLog trace{engine};
};

TEST_F(AppServicesTest, QuitAsksTheEngineAndRunsItsQuitHandlers) {
  int saves = 0;
  engine.onQuit([&] { ++saves; });
  // Only raises the request; the handlers and the trace line wait for runQuitHandlers.
  AppServices::quit();
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_TRUE(trace.lines("quit").empty()) << "the quit is traced when the run ends";
  engine.runQuitHandlers();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(trace.lines("quit").size(), 1u);
}

TEST_F(AppServicesTest, VibrationIsTracedWithoutADevice) {
  AppServices::vibrate();
  AppServices::vibrate();
  EXPECT_EQ(trace.lines("vibrate").size(), 2u);
  // A missing device is normal in headless mode and must not be logged as a problem.
  EXPECT_TRUE(trace.lines("log").empty());
}

// The notice runs on real time: the share sits in a paused game's menu as often as not.
TEST_F(AppServicesTest, ShareIsTracedAndNoticedForAWhileEvenWhenPaused) {
  engine.setTimeScale(0);
  EXPECT_TRUE(AppServices::notice().empty());
  AppServices::share("Nock", "https://play.google.com/store/apps/details?id=com.nock.archery");
  auto shares = trace.lines("share");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_NE(shares[0].find(R"("subject":"Nock","text":"https://play.google.com/store/apps/details?id=com.nock.archery")"),
            std::string::npos)
      << shares[0];
  EXPECT_FALSE(AppServices::notice().empty());
  // Stops half a second before the notice ends; the next 0.6 takes it 0.1 past. With the time
  // scale at 0, a notice on scaled time would never end.
  engine.frame(AppServices::kNoticeSeconds - 0.5);
  EXPECT_FALSE(AppServices::notice().empty());
  engine.frame(0.6);
  EXPECT_TRUE(AppServices::notice().empty());
}

TEST_F(AppServicesTest, ShareWithoutSubjectStillSendsTheText) {
  AppServices::share("", "link");
  auto shares = trace.lines("share");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_NE(shares[0].find(R"("subject":"","text":"link")"), std::string::npos) << shares[0];
}

}  // namespace
}  // namespace nock
