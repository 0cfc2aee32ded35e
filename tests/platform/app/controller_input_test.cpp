#include "platform/app/controller_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/time.h"
#include "platform/ui/ui_test_scene.h"
#include "support/virtual_pad.h"

namespace vellomar {
namespace {

// A menu of three buttons in a column, and what was pressed of it.
class ControllerInputTest : public ::testing::Test {
 protected:
  ControllerInputTest() {
    Time::Reset();
    for (const char* name : {"Play", "Shop", "Settings"}) {
      const float y = 400.f - 400.f * static_cast<float>(_buttons.size());
      Button& button = _ui.MakeButton(name, {0.f, y}, {400.f, 200.f});
      button.onClick.Register(Handler<>::Lambda([this, name] { _clicks.push_back(name); }));
      _buttons.push_back(&button);
    }
    _ui.events->OnBack.Register(Handler<>::Lambda([this] { ++_backs; }));
    _ui.scene.AddFrameSystem(_input, FrameOrder::Controllers);
  }
  ~ControllerInputTest() override {
    _ui.scene.RemoveFrameSystem(_input);
    Time::Reset();
  }

  std::string Selected() const {
    const GameObject* selected = _ui.events->currentSelectedGameObject();
    return selected != nullptr ? selected->name() : "none";
  }

  UiTestScene _ui;
  ControllerInput _input{*_ui.events};
  std::vector<Button*> _buttons;
  std::vector<std::string> _clicks;
  int _backs = 0;
};

TEST_F(ControllerInputTest, PluggedInPadNavigatesSubmitsAndGoesBackThroughSdl) {
  ASSERT_TRUE(_input.OpenDevices());
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  pad.Deliver(_input);
  EXPECT_EQ(_input.connectedControllers(), 1);

  pad.Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN, _input);  // the first control
  pad.Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN, _input);
  EXPECT_EQ(Selected(), "Shop");
  pad.Tap(SDL_CONTROLLER_BUTTON_A, _input);
  pad.Tap(SDL_CONTROLLER_BUTTON_B, _input);
  EXPECT_EQ(_clicks, std::vector<std::string>{"Shop"});
  EXPECT_EQ(_backs, 1);

  // The stick past its dead zone moves the selection once, at the next frame.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);  // SDL's y grows downwards
  pad.Deliver(_input);
  _ui.RunFrames(1);
  EXPECT_EQ(Selected(), "Settings");
  EXPECT_LT(_input.direction().y, -0.8f);

  pad.Unplug();
  pad.Deliver(_input);
  EXPECT_EQ(_input.connectedControllers(), 0);
  EXPECT_EQ(_input.direction().y, 0.f) << "an unplugged pad holds nothing";
}

TEST_F(ControllerInputTest, HeldDirectionRepeatsAfterADelay) {
  _input.Press(ControllerButton::DPadDown);  // selects the first control
  EXPECT_EQ(Selected(), "Play");
  // Under the delay: no repeat.
  _ui.RunFrames(static_cast<int>(ControllerInput::kRepeatDelay * 60.0) - 2);
  EXPECT_EQ(Selected(), "Play");
  _ui.RunFrames(3);
  EXPECT_EQ(Selected(), "Shop");
  _ui.RunFrames(static_cast<int>(ControllerInput::kRepeatInterval * 60.0) + 1);
  EXPECT_EQ(Selected(), "Settings");
  _input.Release(ControllerButton::DPadDown);
  _input.Press(ControllerButton::DPadUp);
  EXPECT_EQ(Selected(), "Shop") << "a new direction moves at once";
}

TEST_F(ControllerInputTest, StickInsideTheDeadZoneIsCentred) {
  struct Case {
    Vec2 stick;
    float x;
  };
  constexpr Case kCases[] = {
      {{0.2f, 0.f}, 0.f}, {{0.25f, 0.f}, 0.f}, {{1.f, 0.f}, 1.f}, {{-1.f, 0.f}, -1.f}, {{0.625f, 0.f}, 0.5f}};
  for (const Case& c : kCases) {
    _input.SetStick(c.stick);
    EXPECT_NEAR(_input.direction().x, c.x, 1e-5f) << c.stick.x;
  }
  // A D-pad and a stick together are still a full tilt at most.
  _input.SetStick({-1.f, 0.f});
  _input.Press(ControllerButton::DPadRight);
  EXPECT_EQ(_input.direction().x, 0.f) << "right and a full left stick cancel";
  _input.SetStick({1.f, 0.f});
  EXPECT_EQ(_input.direction().x, 1.f);
}

TEST_F(ControllerInputTest, CapturedInputReachesOnlyTheGame) {
  std::vector<ControllerButton> pressed;
  _input.OnButtonDown.Register(
      Handler<ControllerButton>::Lambda([&](ControllerButton b) { pressed.push_back(b); }));
  _input.Press(ControllerButton::DPadDown);
  _input.Release(ControllerButton::DPadDown);
  ASSERT_EQ(Selected(), "Play");

  _input.SetCaptured(true);
  _input.Press(ControllerButton::DPadDown);
  _input.Press(ControllerButton::A);
  _input.Press(ControllerButton::B);
  _input.Press(ControllerButton::DPadRight, ControllerInput::kKeyboard);
  _ui.RunFrames(60);
  EXPECT_EQ(Selected(), "Play") << "the held direction steers the game, not the selection";
  EXPECT_TRUE(_clicks.empty());
  EXPECT_EQ(_backs, 1) << "back stays back";
  EXPECT_EQ(_input.direction(), (Vec2{1.f, -1.f})) << "the keyboard's arrow and the pad's D-pad";
  EXPECT_TRUE(_input.held(ControllerButton::A));
  EXPECT_EQ(pressed, (std::vector<ControllerButton>{ControllerButton::DPadDown, ControllerButton::DPadDown,
                                                    ControllerButton::A, ControllerButton::B,
                                                    ControllerButton::DPadRight}));

  // Released to the UI: the keys held for play are forgotten, the pad's D-pad moves again.
  _input.SetCaptured(false);
  EXPECT_EQ(_input.direction(), (Vec2{0.f, -1.f}));
  _ui.RunFrames(1);
  EXPECT_EQ(Selected(), "Shop");
}

}  // namespace
}  // namespace vellomar
