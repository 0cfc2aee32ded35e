#include "game/scene/controller_play_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "support/game_harness.h"
#include "support/virtual_pad.h"

namespace vellomar {
namespace {

SDL_Event Key(Uint32 type, SDL_Keycode key) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  return event;
}

// The real game, level 1-1, played with a pad plugged into SDL and with the keyboard, both
// reaching the game through the application's event handlers as the window's loop hands them.
class ControllerPlayInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(_game.contentReady());
    _controllers = _game.scene().GetSystem<ControllerInput>();
    ASSERT_NE(_controllers, nullptr);
    _steer = _game.play.input->gameObject().GetComponent<ControllerPlayInput>();
    ASSERT_NE(_steer, nullptr);
    _game.Frames(2);
    ASSERT_EQ(_game.match().MatchState(), MatchState::WAITING);
  }

  float PaddleX() const { return _game.play.paddle->transform().localPosition().x; }
  void Deliver(const SDL_Event& event) { _game.application().DeliverEvent(event); }

  GameHarness _game;
  ControllerInput* _controllers = nullptr;
  ControllerPlayInput* _steer = nullptr;
};

TEST_F(ControllerPlayInputTest, PadAimsLaunchesMovesThePaddleAndPauses) {
  ASSERT_TRUE(_controllers->OpenDevices());
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  VirtualPad::Deliver(_game.application());
  ASSERT_EQ(_controllers->connectedControllers(), 1) << "plugged in during play, it works at once";

  // Full tilt to the right for 10 frames: a quarter of the range at 1.5 a second.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  VirtualPad::Deliver(_game.application());
  _game.Frames(10);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  VirtualPad::Deliver(_game.application());
  EXPECT_TRUE(_controllers->captured());
  EXPECT_NEAR(_steer->value(), 0.75f, 1e-4f);

  pad.Tap(SDL_CONTROLLER_BUTTON_A, _game.application());
  ASSERT_EQ(_game.match().MatchState(), MatchState::PLAYING);
  ASSERT_EQ(_game.play.balls->BallsInPlay(), 1);
  // Aimed at 0.75 of the way from 170 to 10 degrees: 50 degrees.
  const Vec2 velocity = _game.play.balls->BallInPlay(0).Rigidbody->velocity();
  EXPECT_NEAR(std::atan2(velocity.y, velocity.x) * 180.f / 3.14159265f, 50.f, 0.5f);
  EXPECT_EQ(_steer->value(), 0.5f) << "the launch puts the steering back in the middle";

  // In play the stick moves the paddle from the middle; the D-pad is a full tilt too.
  const float middle = PaddleX();
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
  VirtualPad::Deliver(_game.application());
  _game.Frames(10);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  VirtualPad::Deliver(_game.application());
  const float left = PaddleX();
  EXPECT_LT(left, middle - 0.5f);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  VirtualPad::Deliver(_game.application());
  _game.Frames(10);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  VirtualPad::Deliver(_game.application());
  EXPECT_NEAR(PaddleX(), middle, 1e-3f) << "as far right as it went left";

  // Start pauses and resumes; while paused the pad is the UI's again.
  pad.Tap(SDL_CONTROLLER_BUTTON_START, _game.application());
  EXPECT_EQ(_game.match().MatchState(), MatchState::PAUSED);
  _game.Frames(1);
  EXPECT_FALSE(_controllers->captured());
  pad.Tap(SDL_CONTROLLER_BUTTON_B, _game.application());
  EXPECT_EQ(_game.match().MatchState(), MatchState::PLAYING) << "back on the paused match resumes it";
}

TEST_F(ControllerPlayInputTest, ArrowsAimEnterLaunchesAndEscapePauses) {
  _game.Frames(1);  // the match waits: the keys are the game's
  Deliver(Key(SDL_KEYDOWN, SDLK_LEFT));
  _game.Frames(10);
  Deliver(Key(SDL_KEYUP, SDLK_LEFT));
  _game.Frames(5);
  EXPECT_NEAR(_steer->value(), 0.25f, 1e-4f);
  EXPECT_EQ(_game.events().currentSelectedGameObject(), nullptr)
      << "the arrows steered, they selected nothing";

  Deliver(Key(SDL_KEYDOWN, SDLK_SPACE));
  Deliver(Key(SDL_KEYUP, SDLK_SPACE));
  ASSERT_EQ(_game.match().MatchState(), MatchState::PLAYING);
  const Vec2 velocity = _game.play.balls->BallInPlay(0).Rigidbody->velocity();
  EXPECT_LT(velocity.x, 0.f) << "launched to the left, where it was aimed";

  Deliver(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_EQ(_game.match().MatchState(), MatchState::PAUSED);
  _game.Frames(1);
  Deliver(Key(SDL_KEYUP, SDLK_ESCAPE));
  Deliver(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_EQ(_game.match().MatchState(), MatchState::PLAYING);
}

}  // namespace
}  // namespace vellomar
