/*
 * Runs short scripts through a ScriptDriver and checks both the outcome and the failure text. Each
 * case starts with Menu on and Game off in one layer; "state" lines change the service and "expect
 * state" lines compare against it.
 */
#include "ui_states/ui_state_script_commands.h"

#include <gtest/gtest.h>

#include "platform/app/script_driver.h"
#include "support/ui_audio_scene.h"
#include "ui_states/ui_state_service.h"

namespace vellomar {
namespace {

struct StateScript {
  const char* script;
  bool ok;
  const char* failure;  // part of the failure text
};

class StateExpectationTest : public UiAudioSceneTest, public testing::WithParamInterface<StateScript> {};

TEST_P(StateExpectationTest, FollowsTheStateService) {
  UIStateService& states = *ServiceProvider::GetService<UIStateService>();
  // Both states are registered before SetState, which would otherwise add an unknown state without
  // a layer. Sharing layer 0 is what makes "state Game on" switch Menu off in the scripts below.
  states.RegisterState(UIStateAsset("Menu"), 0);
  states.RegisterState(UIStateAsset("Game"), 0);
  states.SetState(UIStateAsset("Menu"), true);
  ScriptDriver driver;
  RegisterUIStateScriptCommands(driver);
  ScriptContext context{_scene, _loop};
  // The name given here is the prefix of failure positions: an expectation that fails on the
  // second line is reported as "test.script:2".
  const ScriptResult result = driver.RunText(GetParam().script, "test.script", context);
  EXPECT_EQ(result.ok, GetParam().ok) << result.failure;
  EXPECT_NE(result.failure.find(GetParam().failure), std::string::npos) << result.failure;
}

// An unknown state counts as not active, so expecting Nowhere to be off passes while expecting it
// to be on fails.
INSTANTIATE_TEST_SUITE_P(
    Scripts, StateExpectationTest,
    testing::Values(StateScript{"expect state Menu on\nexpect state Game off\n", true, ""},
                    StateScript{"expect state Menu off\n", false, "UI state 'Menu' is on"},
                    StateScript{"expect state Menu on\nexpect state Game on\n", false, "test.script:2"},
                    StateScript{"expect state Nowhere on\n", false, "'Nowhere' is unknown"},
                    StateScript{"expect state Nowhere off\n", true, ""},
                    StateScript{"expect state Menu maybe\n", false, "usage: expect state NAME on|off"},
                    StateScript{"expect state Menu\n", false, "usage"},
                    StateScript{"state Game on\nexpect state Game on\nexpect state Menu off\n", true, ""},
                    StateScript{"state Menu off\nexpect state Menu off\n", true, ""},
                    StateScript{"state Menu sideways\n", false, "usage: state NAME on|off"}));

}  // namespace
}  // namespace vellomar
