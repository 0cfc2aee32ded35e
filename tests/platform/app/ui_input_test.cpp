/*
 * SDL events are built by hand and passed to UiInput, which turns them into pointers and keys for
 * the event system of a real UI scene. Two buttons above and below the middle write their names
 * down when clicked, so both the target and the order of clicks can be checked. PreUpdate has to
 * come first, as it gives Screen the renderer's size.
 */
#include "platform/app/ui_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/null_renderer.h"
#include "platform/ui/ui_test_scene.h"

namespace vellomar {
namespace {

// Zeroing the event leaves its mouse id at 0, so it counts as a real mouse and not as the copy of
// a touch.
SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// Unlike the mouse, a finger's position is a fraction of the window from 0 to 1, also measured
// from the top.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  return event;
}

// The window's events, fed as SDL delivers them, reach the real event system.
class UiInputTest : public ::testing::Test {
 protected:
  UiInputTest() {
    _ui.MakeButton("Top", {0.f, 600.f}, {400.f, 200.f}).onClick.Register(Handler<>::Lambda([this] {
      _clicks.push_back("Top");
    }));
    _ui.MakeButton("Bottom", {0.f, -600.f}, {400.f, 200.f}).onClick.Register(Handler<>::Lambda([this] {
      _clicks.push_back("Bottom");
    }));
    _input.PreUpdate();
  }

  UiTestScene _ui;
  NullRenderer _renderer{1080, 1920};
  // Declared after the renderer and the scene because it is built from both.
  UiInput _input{_renderer, *_ui.events};
  std::vector<std::string> _clicks;
};

TEST_F(UiInputTest, MouseCoordinatesFromTheTopBecomeScreenPointsFromTheBottom) {
  // The top button's centre is 600 canvas units above the middle: 360 pixels from the top.
  _input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 540, 360));
  _input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 540, 360));
  SDL_Event copyOfTouch = MouseButton(SDL_MOUSEBUTTONDOWN, 540, 1560);
  copyOfTouch.button.which = SDL_TOUCH_MOUSEID;  // the mouse copy of a touch is left out
  _input.HandleEvent(copyOfTouch);
  // The press at 1560, which is 960 + 600 and so on the bottom button, was ignored. This release
  // therefore has no press to complete and clicks nothing.
  _input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 540, 1560));
  EXPECT_EQ(_clicks, std::vector<std::string>{"Top"});
}

// Finger 7 presses Top first, but finger 9 lifts first, so Bottom is clicked first: a click comes
// with the release, and neither finger disturbs the other's press.
TEST_F(UiInputTest, EachFingerIsItsOwnPointer) {
  _input.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 360.f / 1920.f));
  _input.HandleEvent(Finger(SDL_FINGERDOWN, 9, 0.5f, 1560.f / 1920.f));
  _input.HandleEvent(Finger(SDL_FINGERUP, 9, 0.5f, 1560.f / 1920.f));
  _input.HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 360.f / 1920.f));
  EXPECT_EQ(_clicks, (std::vector<std::string>{"Bottom", "Top"}));
}

// Return and space both submit: return clicks Top after the first tab, and space clicks Bottom
// after the down key. Escape clicks nothing and raises OnBack once.
TEST_F(UiInputTest, KeysMoveTheSelectionAndSubmitIt) {
  int backs = 0;
  _ui.events->OnBack.Register(Handler<>::Lambda([&backs] { ++backs; }));
  _input.HandleEvent(KeyDown(SDLK_TAB));
  _input.HandleEvent(KeyDown(SDLK_RETURN));
  _input.HandleEvent(KeyDown(SDLK_TAB, KMOD_LSHIFT));  // back to the first
  _input.HandleEvent(KeyDown(SDLK_DOWN));
  _input.HandleEvent(KeyDown(SDLK_SPACE));
  _input.HandleEvent(KeyDown(SDLK_ESCAPE));
  EXPECT_EQ(_clicks, (std::vector<std::string>{"Top", "Bottom"}));
  EXPECT_EQ(backs, 1);
}

// The fixture has already set the screen to 1080 by 1920, so the swapped sizes can only come from
// the second input's PreUpdate.
TEST_F(UiInputTest, ScreenFollowsTheRenderer) {
  NullRenderer landscape{1920, 1080};
  UiInput turned{landscape, *_ui.events};
  turned.PreUpdate();
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
}

}  // namespace
}  // namespace vellomar
