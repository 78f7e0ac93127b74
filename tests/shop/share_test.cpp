// Sharing the game: the subject and the link go to the system's share service as they are set.
#include "menus/SocialMedia_Sharing.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/services/app_services.h"
#include "trace_log.h"

namespace nock::test {
namespace {

// The traced text holds subject and link side by side, so one search checks both values and that
// they belong to the same event.
struct ShareCase {
  const char* name;
  const char* subject;
  const char* link;
  const char* traced;  // the share event's fields
};

class ShareTest : public ::testing::TestWithParam<ShareCase> {
 protected:
  ShareTest() {
    ServiceSettings s;
    // The service settings are shared by the whole process, so headless is set before each test
    // and the defaults are put back after it.
    s.headless = true;
    AppServices::configure(s);
  }
  ~ShareTest() override { AppServices::configure({}); }
  Engine engine;
  TraceLog trace{engine};
};

TEST_P(ShareTest, TheLinkIsSentAsTextWithItsSubject) {
  const ShareCase& c = GetParam();
  auto& share = GameObject::create("Share").addComponent<SocialMedia_Sharing>();
  // This is the component's own name field, which holds the subject. The object it sits on is
  // called Share in each case.
  share.name = c.subject;
  share.AppstoreLink = c.link;
  // Calls by name, the way a menu control reaches the method, so its entry in the method table is
  // tested too.
  ASSERT_TRUE(share.call("ShareOnAllAppsInstalled"));
  const auto lines = trace.lines("share");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(c.traced), std::string::npos) << lines[0];
  // The notice tells the player what became of the share when no system dialog takes it.
  EXPECT_EQ(AppServices::notice(), "Copied to the clipboard");
}

// The expected texts are raw strings in the trace's JSON form. In the last case the subject has
// plain quotes, while the backslashes in the expected text are real characters, the escapes that
// the trace writes.
INSTANTIATE_TEST_SUITE_P(
    Menu, ShareTest,
    ::testing::Values(
        ShareCase{"SubjectAndLink", "Nock", "https://play.google.com/store/apps/details?id=com.nock.archery",
                  R"("subject":"Nock","text":"https://play.google.com/store/apps/details?id=com.nock.archery")"},
        ShareCase{"EmptySubjectStillSendsTheLink", "", "https://example.org/nock",
                  R"("subject":"","text":"https://example.org/nock")"},
        ShareCase{"QuotesInTheSubjectAreKept", "Try \"Nock\"", "link",
                  R"("subject":"Try \"Nock\"","text":"link")"}),
    [](const auto& p) { return std::string(p.param.name); });

// The fields are read at each share: a changed link goes out the next time.
TEST(Share, TheFieldsAreReadAtEachShare) {
  ServiceSettings s;
  s.headless = true;
  AppServices::configure(s);
  Engine engine;
  TraceLog trace{engine};
  auto& share = GameObject::create("Share").addComponent<SocialMedia_Sharing>();
  share.name = "Nock";
  share.AppstoreLink = "first";
  share.ShareOnAllAppsInstalled();
  // Only the link changes between the two calls on the same component, so a value kept from the
  // first share would show up in the second line.
  share.AppstoreLink = "second";
  share.ShareOnAllAppsInstalled();
  const auto lines = trace.lines("share");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(R"("text":"first")"), std::string::npos);
  EXPECT_NE(lines[1].find(R"("text":"second")"), std::string::npos);
  AppServices::configure({});
}

}  // namespace
}  // namespace nock::test
