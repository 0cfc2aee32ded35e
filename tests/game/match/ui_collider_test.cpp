#include "game/match/ui_collider.h"

#include <gtest/gtest.h>

#include "platform/physics/box_collider_2d.h"
#include "platform/render/camera.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace vellomar {
namespace {

class UIColliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Screen::Reset();
    Screen::SetSize(1080, 1920);
    GameObject& cameraObject = _scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    cameraObject.AddComponent<Camera>().orthographicSize = 5.f;
    GameObject& root = _scene.CreateObjectWith<RectTransform>("Canvas");
    root.AddComponent<Canvas>();

    GameObject& object = _scene.CreateObjectWith<RectTransform>("Element", &root.transform());
    object.SetActive(false);
    _rect = &static_cast<RectTransform&>(object.transform());
    _rect->SetSizeDelta({100.f, 60.f});
    _collider = &object.AddComponent<BoxCollider2D>();
    object.AddComponent<UICollider>();
  }
  void TearDown() override {
    _scene.DestroyAll();
    Time::Reset();
    Screen::Reset();
  }

  // Runs frames until the game clock reaches `seconds` since the element was activated.
  void RunUntil(double seconds) {
    while (Time::time() - _activatedAt < seconds - 1e-6) _loop.RunFrames(1);
  }
  // Sizes come back through world corners and the lossy scale: equal up to rounding.
  void ExpectSize(Vec2 expected) const {
    EXPECT_NEAR(_collider->size().x, expected.x, expected.x * 1e-5f);
    EXPECT_NEAR(_collider->size().y, expected.y, expected.y * 1e-5f);
  }
  void Activate() {
    _rect->gameObject().SetActive(true);
    _activatedAt = Time::time();
  }

  Scene _scene;
  FrameLoop _loop{_scene};
  RectTransform* _rect = nullptr;
  BoxCollider2D* _collider = nullptr;

 private:
  double _activatedAt = 0.0;
};

// Sized at activation, 1 s later and every 5 s after that; in between a new size waits.
TEST_F(UIColliderTest, FollowsTheRectangleAtActivationThenAfterOneAndEveryFiveSeconds) {
  Activate();
  ExpectSize({100.f, 60.f});

  _rect->SetSizeDelta({200.f, 60.f});  // as a level load sizes a block just taken from the pool
  RunUntil(0.95);
  ExpectSize({100.f, 60.f});
  RunUntil(1.05);
  ExpectSize({200.f, 60.f});

  _rect->SetSizeDelta({300.f, 80.f});
  RunUntil(5.9);
  ExpectSize({200.f, 60.f});
  RunUntil(6.1);
  ExpectSize({300.f, 80.f});

  _rect->SetSizeDelta({50.f, 50.f});
  RunUntil(10.9);
  ExpectSize({300.f, 80.f});
  RunUntil(11.1);
  ExpectSize({50.f, 50.f});
}

// The repeats run on game time: while paused a size change waits; a new activation takes the
// size at once.
TEST_F(UIColliderTest, StandsStillWhilePausedAndResizesOnEachActivation) {
  Activate();
  _rect->SetSizeDelta({120.f, 40.f});
  Time::SetTimeScale(0.f);
  _loop.RunFrames(120);
  ExpectSize({100.f, 60.f});
  Time::SetTimeScale(1.f);

  _rect->gameObject().SetActive(false);
  Activate();
  ExpectSize({120.f, 40.f});
}

}  // namespace
}  // namespace vellomar
