/*
 * Checks the script line "expect opened" against the addresses passed to the installed UrlOpener.
 * Each test installs an opener first, then runs a one-line script through a fresh ScriptDriver and
 * looks at both the outcome and the failure text.
 */
#include "game/scene/url_script_commands.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/app/script_driver.h"
#include "platform/sdk/url_opener.h"
#include "platform/sdk/xdg_url_opener.h"
#include "support/ui_audio_scene.h"

namespace vellomar {
namespace {

struct OpenedScript {
  const char* script;
  bool ok;
  const char* failure;  // part of the failure text
};

class OpenedExpectationTest : public UiAudioSceneTest, public testing::WithParamInterface<OpenedScript> {
 protected:
  // The opener is installed through a static call and outlives the fixture unless removed, so
  // recorded addresses would reach the next test.
  ~OpenedExpectationTest() override { UrlOpener::Install(nullptr); }

  ScriptResult Run(const char* script) {
    ScriptDriver driver;
    RegisterUrlScriptCommands(driver);
    ScriptContext context{_scene, _loop};
    return driver.RunText(script, "test.script", context);
  }
};

TEST_P(OpenedExpectationTest, FollowsTheRecordedAddresses) {
  // Both addresses must be recorded before the script runs; they are the two counted in "(2
  // were)".
  UrlOpener::Install(std::make_unique<RecordingUrlOpener>());
  UrlOpener::Open("https://social.example.org/vellomar.game");
  UrlOpener::Open("https://twitter.com/intent/tweet?text=I'm%20Playing");
  const ScriptResult result = Run(GetParam().script);
  EXPECT_EQ(result.ok, GetParam().ok) << result.failure;
  EXPECT_NE(result.failure.find(GetParam().failure), std::string::npos) << result.failure;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, OpenedExpectationTest,
    testing::Values(OpenedScript{"expect opened https://social.example.org/vellomar.game\n", true, ""},
                    OpenedScript{"expect opened https://twitter.com/intent/tweet?text=I'm*\n", true, ""},
                    OpenedScript{"expect opened https://twitter.com/intent/tweet\n", false,
                                 "no address like https://twitter.com/intent/tweet was opened (2 were)"},
                    OpenedScript{"expect opened https://social.example.org\n", false, "test.script:1"},
                    OpenedScript{"expect opened\n", false, "usage: expect opened ADDRESS"},
                    OpenedScript{"expect opened a b\n", false, "usage"}));

// No address is opened here; the kind of opener alone must give this failure its own text.
TEST_F(OpenedExpectationTest, ARunThatReallyOpensRecordsNothingToExpect) {
  UrlOpener::Install(std::make_unique<XdgUrlOpener>());
  const ScriptResult result = Run("expect opened https://example.org*\n");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.failure.find("opened, not recorded"), std::string::npos) << result.failure;
}

}  // namespace
}  // namespace vellomar
