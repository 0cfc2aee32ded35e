/*
 * Feeds links to the desktop deep link SDK and checks what its session callback receives. A good
 * link arrives split into its parts, a malformed one as an error text with empty content, and a
 * missing one as neither. In all three cases the callback runs exactly once.
 */
#include "platform/sdk/deep_link_desktop_sdk.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace vellomar {
namespace {

struct Heard {
  int calls = 0;
  DeepLinkContent content;
  DeepLinkProperties properties;
  std::string error;
};

// The callback writes to a local through a reference and the SDK is a temporary, so this works
// only because InitSession calls back before it returns. The arguments are copied into the result.
Heard Session(std::optional<std::string> link) {
  Heard heard;
  DesktopDeepLinkSdk(std::move(link))
      .InitSession([&](const auto& content, const auto& properties, const auto& error) {
        ++heard.calls;
        heard.content = content;
        heard.properties = properties;
        heard.error = error;
      });
  return heard;
}

TEST(DesktopDeepLink, AWellFormedLinkReachesTheCallbackTakenApart) {
  struct Case {
    const char* link;
    const char* scheme;
    const char* host;
    const char* path;
    std::map<std::string, std::string> params;
  };
  // Percent escapes are decoded in path and parameters, so %20 becomes a space and %2F a slash,
  // while dots in a path are kept and not resolved. The fragment #top appears in no part but stays
  // in CanonicalUrl. Without // the host is empty and the path has no leading slash.
  const Case cases[] = {
      {"vellomar://level/3?world=2&gift=diamonds%2010",
       "vellomar",
       "level",
       "/3",
       {{"world", "2"}, {"gift", "diamonds 10"}}},
      {"https://vellomar.example/open#top", "https", "vellomar.example", "/open", {}},
      {"vellomar:shop", "vellomar", "", "shop", {}},
      // Outside input carrying a path or a script is only reported, as written.
      {"file:///etc/passwd", "file", "", "/etc/passwd", {}},
      {"vellomar://x/..%2F..%2Fprefs.sqlite3?cmd=%24(rm%20-rf%20~)",
       "vellomar",
       "x",
       "/../../prefs.sqlite3",
       {{"cmd", "$(rm -rf ~)"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    const Heard heard = Session(std::string(c.link));
    EXPECT_EQ(heard.calls, 1);
    EXPECT_EQ(heard.error, "");
    EXPECT_EQ(heard.content.CanonicalUrl, c.link);
    EXPECT_EQ(heard.content.Scheme, c.scheme);
    EXPECT_EQ(heard.content.Host, c.host);
    EXPECT_EQ(heard.content.Path, c.path);
    EXPECT_EQ(heard.properties.ControlParams, c.params);
    EXPECT_EQ(nlohmann::json::parse(heard.content.ToJson())["canonicalUrl"], c.link);
  }
}

TEST(DesktopDeepLink, AMalformedLinkReachesTheCallbackAsAnErrorText) {
  // An empty string counts as a malformed link, unlike the absent one in the next test. The last
  // entry exceeds the limit by the 11 characters of its scheme and slashes.
  const std::string cases[] = {"",
                               "no scheme here",
                               "://x",
                               "1abc://x",
                               "vellomar://x?a=%zz",
                               "vellomar://x/%4",
                               "vellomar://x\n/injected line",
                               "vellomar://caf\xc3\xa9",
                               "vellomar://" + std::string(DesktopDeepLinkSdk::kMaximumLength, 'a')};
  for (const std::string& link : cases) {
    // Shortened because the longest link would flood the trace.
    SCOPED_TRACE(link.substr(0, 40));
    const Heard heard = Session(link);
    EXPECT_EQ(heard.calls, 1);
    EXPECT_NE(heard.error.find("malformed deep link"), std::string::npos) << heard.error;
    // The link with a line break must not carry it into the message.
    EXPECT_EQ(heard.error.find('\n'), std::string::npos) << "the error text is one line";
    EXPECT_EQ(heard.content.CanonicalUrl, "");
    EXPECT_TRUE(heard.properties.ControlParams.empty());
  }
}

TEST(DesktopDeepLink, WithoutALinkTheSessionHearsNothingAndNoError) {
  // An empty error together with an empty CanonicalUrl is how a caller recognises a start without
  // a link.
  const Heard heard = Session(std::nullopt);
  EXPECT_EQ(heard.calls, 1);
  EXPECT_EQ(heard.error, "");
  EXPECT_EQ(heard.content.CanonicalUrl, "");
}

}  // namespace
}  // namespace vellomar
