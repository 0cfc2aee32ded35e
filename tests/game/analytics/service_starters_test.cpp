/*
 * Runs the start-up components in a scene, frame by frame, and checks what they ask of the SDKs
 * and what they log. A test installs an SDK first, then adds the component, then runs frames to
 * let it advance. With a scripted SDK the test keeps a reference to the object it handed over and
 * gives the answers itself, which lets it stop between two steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "framework/core/log.h"
#include "framework/scene/framework_world.h"
#include "game/analytics/deep_link_initializer.h"
#include "game/analytics/services_initializer.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/deep_link_desktop_sdk.h"
#include "support/scripted_cloud_services.h"
#include "support/scripted_deep_link_sdk.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

class ServiceStartersTest : public testing::Test {
 protected:
  // Uninstalls both SDKs so that none is left for the next test. The body runs before the members
  // are destroyed, so the scene and its components still exist at this point.
  ~ServiceStartersTest() override {
    CloudServices::Install(nullptr);
    DeepLinks::Install(nullptr);
  }

  FrameworkWorld _world;
  LogCapture _log;
};

TEST_F(ServiceStartersTest, CloudServicesStartThenTheConsentIsCheckedOnce) {
  auto scripted = std::make_unique<ScriptedCloudServices>();
  // The reference is taken before the move, which empties the pointer. It holds only as long as
  // this SDK stays installed.
  ScriptedCloudServices& sdk = *scripted;
  CloudServices::Install(std::move(scripted));
  auto& starter = _world.scene.CreateObject("Services").AddComponent<ServicesInitializer>();
  // The start is left unanswered for three frames: the component must wait for it, not ask again
  // in the next frame.
  _world.loop.RunFrames(3);
  EXPECT_EQ(sdk.InitializeCalls, 1);
  EXPECT_EQ(sdk.ConsentChecks, 0);  // not before the services are up

  sdk.Initialization->Complete();
  _world.loop.RunFrames(2);
  EXPECT_EQ(sdk.ConsentChecks, 1);
  EXPECT_FALSE(starter.finished());
  // The result is filled in before Complete(), so it is in place when the waiting component
  // resumes.
  sdk.Consent->result.consentIdentifiers = {"analytics"};
  sdk.Consent->Complete();
  _world.loop.RunFrames(2);
  EXPECT_TRUE(starter.finished());
  EXPECT_EQ(_log.Count(LogLevel::Error), 0);
  // Further frames after the end must not start the services or check the consent a second time.
  _world.loop.RunFrames(5);
  EXPECT_EQ(sdk.InitializeCalls, 1);
  EXPECT_EQ(sdk.ConsentChecks, 1);
}

TEST_F(ServiceStartersTest, AConsentCheckErrorEndsQuietlyAndAnyOtherIsLogged) {
  for (const auto error : {ConsentCheckResult::Error::ConsentCheck, ConsentCheckResult::Error::Other}) {
    _log.Clear();
    auto scripted = std::make_unique<ScriptedCloudServices>();
    // Both answers are ready before the component exists, so a few frames take it through the
    // whole sequence.
    scripted->Initialization->Complete();
    scripted->Consent->result = ConsentCheckResult{error, "the consent service is unreachable", {}};
    scripted->Consent->Complete();
    // Replaces the SDK of the previous round, whose component has already finished but is still in
    // the scene.
    CloudServices::Install(std::move(scripted));
    auto& starter = _world.scene.CreateObject("Services").AddComponent<ServicesInitializer>();
    _world.loop.RunFrames(4);
    EXPECT_TRUE(starter.finished());
    // The log was cleared at the top of the round, so the count covers this error alone: 0 for
    // ConsentCheck, 1 for Other.
    EXPECT_EQ(_log.Count(LogLevel::Error), error == ConsentCheckResult::Error::Other ? 1 : 0);
    EXPECT_EQ(_log.Contains(LogLevel::Error, "the consent service is unreachable"),
              error == ConsentCheckResult::Error::Other);
  }
}

TEST_F(ServiceStartersTest, TheDeepLinkSessionLogsTheLinkAsJsonOrItsErrorOnOneLine) {
  struct Case {
    // No value stands for a start without a link, which is reported as information and not as an
    // error.
    std::optional<std::string> link;
    LogLevel level;
  };
  const Case cases[] = {
      {"vellomar://level/2?world=1", LogLevel::Information},
      {"vellomar://x/%2E%2E/%2E%2E/prefs.sqlite3?run=%24(touch%20pwned)", LogLevel::Information},
      {"not a link\n[error] forged line", LogLevel::Error},
      {std::nullopt, LogLevel::Information},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link.value_or("(none)"));
    _log.Clear();
    DeepLinks::Install(std::make_unique<DesktopDeepLinkSdk>(c.link));
    auto& initializer = _world.scene.CreateObject("DeepLink").AddComponent<DeepLinkInitializer>();
    _world.loop.RunFrames(1);
    // ASSERT, because the lines below read the first entry and would go out of bounds on an empty
    // log.
    ASSERT_EQ(_log.Lines().size(), 1u);
    EXPECT_EQ(_log.Lines()[0].level, c.level);
    EXPECT_EQ(_log.Lines()[0].text, initializer.reported());
    // The third link contains a line break. Its report must not, or one message would look like
    // two entries in a log read line by line.
    EXPECT_EQ(initializer.reported().find('\n'), std::string::npos);
    if (c.level == LogLevel::Information) {
      const std::string text = initializer.reported();
      // The report has the form "content {...} properties {...}". Adding 8, the length of "content
      // ", gives the start of the first JSON text, which ends where " properties " begins; adding
      // that tag's 12 characters gives the start of the second.
      const std::size_t content = text.find("content ") + 8;
      const std::size_t properties = text.find(" properties ");
      const auto json = nlohmann::json::parse(text.substr(content, properties - content));
      // Without a link the field is still there, as an empty text.
      EXPECT_EQ(json["canonicalUrl"], c.link.value_or(""));
      EXPECT_TRUE(nlohmann::json::accept(text.substr(properties + 12)));
    } else {
      EXPECT_NE(initializer.reported().find("malformed deep link"), std::string::npos);
    }
  }
  // Links are only reported: nothing they name was made or opened.
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(ServiceStartersTest, ALateAnswerAfterTheSceneIsGoneReportsNothing) {
  auto scripted = std::make_unique<ScriptedDeepLinkSdk>();
  ScriptedDeepLinkSdk& sdk = *scripted;
  DeepLinks::Install(std::move(scripted));
  GameObject& object = _world.scene.CreateObject("DeepLink");
  object.AddComponent<DeepLinkInitializer>();
  // The first frame opens the session, and the scripted SDK leaves it unanswered.
  _world.loop.RunFrames(1);
  EXPECT_EQ(sdk.Sessions, 1);
  _world.scene.Destroy(object);
  // One more frame lets the scene finish removing the object before the answer arrives.
  _world.loop.RunFrames(1);
  // Cleared so that the final check sees only what the late answer itself causes.
  _log.Clear();
  sdk.Answer(DeepLinkContent{"vellomar://late", "vellomar", "late", ""}, DeepLinkProperties{}, "");
  EXPECT_TRUE(_log.Lines().empty());
}

}  // namespace
}  // namespace vellomar
