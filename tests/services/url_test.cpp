/*
 * Checks which addresses may be opened, how query values are escaped and how store pages are built
 * from the settings. The first tests call the rules directly with the store scheme as an argument,
 * while the OpenUrlTest cases go through AppServices, which takes the scheme from its settings.
 * Those settings are static and shared, so the fixture sets them before each test and puts the
 * defaults back afterwards. What openUrl did is read from the engine's trace.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/services/app_services.h"
#include "platform/services/url_rules.h"
#include "trace_log.h"

namespace nock {
namespace {

struct UrlCase {
  const char* url;
  bool allowed;
};

class UrlRulesTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlRulesTest, OnlyWebAndStoreLinksPass) {
  EXPECT_EQ(isAllowedUrl(GetParam().url, "market"), GetParam().allowed) << GetParam().url;
}

// Schemes match in either case but only as a whole: Market passes and marketplace does not. Web
// links need two slashes and a host, and a space or line break gets a link refused.
INSTANTIATE_TEST_SUITE_P(
    Links, UrlRulesTest,
    ::testing::Values(UrlCase{"https://play.google.com/store/apps/details?id=com.nock.archery", true},
                      UrlCase{"http://example.com", true}, UrlCase{"HTTPS://EXAMPLE.COM/path", true},
                      UrlCase{"https://example.com?q=1#top", true},
                      UrlCase{"market://details?id=com.nock.archery", true}, UrlCase{"Market://details", true},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"ftp://example.com/file", false}, UrlCase{"mailto:someone@example.com", false},
                      UrlCase{"", false}, UrlCase{"garbage", false}, UrlCase{":", false},
                      UrlCase{"://example.com", false}, UrlCase{"http:", false}, UrlCase{"https://", false},
                      UrlCase{"https:///path-without-host", false}, UrlCase{"http:/example.com", false},
                      UrlCase{"market:", false}, UrlCase{"marketplace://details", false},
                      UrlCase{" https://example.com", false}, UrlCase{"https://example.com/a b", false},
                      UrlCase{"https://example.com/\n--help", false}, UrlCase{"-https://example.com", false},
                      UrlCase{"h ttps://example.com", false}));

TEST(UrlRulesTest, TheStoreSchemeIsTheConfiguredOne) {
  EXPECT_TRUE(isAllowedUrl("appmarket://details?id=x", "appmarket"));
  EXPECT_FALSE(isAllowedUrl("market://details?id=x", "appmarket"));
  EXPECT_FALSE(isAllowedUrl("market://details?id=x", ""));
}

TEST(UrlRulesTest, QueryValuesAreEncoded) {
  EXPECT_EQ(encodeQueryValue("com.nock.archery_2-b~"), "com.nock.archery_2-b~");
  // The é is two bytes in UTF-8, C3 and A9, and each byte gets its own escape. A space becomes
  // %20, not a plus sign.
  EXPECT_EQ(encodeQueryValue("a&b=c d#é"), "a%26b%3Dc%20d%23%C3%A9");
}

class OpenUrlTest : public ::testing::Test {
 protected:
  OpenUrlTest() {
    ServiceSettings s;
    s.headless = true;
    AppServices::configure(s);
  }
  ~OpenUrlTest() override { AppServices::configure({}); }
  // The engine is declared before the trace log that listens to it, so it is built first and
  // destroyed last.
  Engine engine;
  test::TraceLog trace{engine};
};

TEST_F(OpenUrlTest, AnAllowedLinkIsTracedAndARefusedOneOnlyLogged) {
  EXPECT_TRUE(AppServices::openUrl("market://details?id=com.nock.archery"));
  EXPECT_FALSE(AppServices::openUrl("file:///home/player/.ssh/id_rsa"));
  auto urls = trace.lines("url");
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_NE(urls[0].find(R"("url":"market://details?id=com.nock.archery")"), std::string::npos) << urls[0];
  auto logs = trace.lines("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("file:///home/player/.ssh/id_rsa"), std::string::npos) << logs[0];
}

TEST_F(OpenUrlTest, StorePagesFollowTheSettings) {
  EXPECT_EQ(AppServices::storeIdentifier(), "com.nock.archery");
  EXPECT_EQ(AppServices::storeWebPage(AppServices::storeIdentifier()),
            "https://play.google.com/store/apps/details?id=com.nock.archery");
  EXPECT_EQ(AppServices::storeAppPage("com.other.game"), "market://details?id=com.other.game");

  ServiceSettings s;
  s.headless = true;
  s.storeWebAddress = "https://store.example.org";
  s.storeScheme = "shop";
  s.storeIdentifier = "org.example.nock";
  AppServices::configure(s);
  EXPECT_EQ(AppServices::storeWebPage(AppServices::storeIdentifier()),
            "https://store.example.org/store/apps/details?id=org.example.nock");
  // The identifier is escaped, so its & cannot begin a second query parameter.
  EXPECT_EQ(AppServices::storeAppPage("a&b"), "shop://details?id=a%26b");
  EXPECT_TRUE(AppServices::openUrl(AppServices::storeAppPage(AppServices::storeIdentifier())));
  // Configuring replaces the scheme instead of adding one: with shop set, market is refused.
  EXPECT_FALSE(AppServices::openUrl("market://details?id=org.example.nock"));
}

}  // namespace
}  // namespace nock
