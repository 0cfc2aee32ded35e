// The drag value as the player makes it: real pointer events through the UI's event system.
#include "game/match/drag_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_test_scene.h"

namespace vellomar {
namespace {

class DragInputTest : public testing::Test {
 protected:
  void SetUp() override {
    // The drag area covers the whole canvas, as on the gameplay screen.
    GameObject& area = _ui.Element("DragArea", {0.f, 0.f}, {1080.f, 1920.f});
    area.AddComponent<Image>();
    _input = &area.AddComponent<DragInput>();
    _input->OnDragUpdate.Register(Handler<float>::Lambda([this](float v) { _updates.push_back(v); }));
    _input->OnDragEnd.Register(Handler<float>::Lambda([this](float v) { _ends.push_back(v); }));
    _input->Reset(0.f);
  }

  // A pointer at a share of the screen's width, halfway up.
  static Vec2 At(float widthShare) {
    return {widthShare * static_cast<float>(Screen::width()), 0.5f * static_cast<float>(Screen::height())};
  }

  UiTestScene _ui;
  DragInput* _input = nullptr;
  std::vector<float> _updates;
  std::vector<float> _ends;
};

TEST_F(DragInputTest, OneDragMovesTheValueByTheFingersTravelTimesSpeed) {
  struct Case {
    float speed;
    float expected;
  };
  // From the middle, 50 % of the width: limited to 1 at full speed, 0.75 at half.
  for (const Case c : {Case{1.f, 1.f}, Case{0.5f, 0.75f}}) {
    SCOPED_TRACE(c.speed);
    _updates.clear();
    _ends.clear();
    _input->Reset(0.f);
    _input->Speed = c.speed;
    _ui.events->PointerDown(At(0.1f));
    _ui.events->PointerMove(At(0.6f));
    _ui.events->PointerUp(At(0.6f));
    EXPECT_EQ(_updates, std::vector<float>{c.expected});
    EXPECT_EQ(_ends, std::vector<float>{c.expected});
  }
}

TEST_F(DragInputTest, TapWithoutMovingEndsWithTheUnchangedValue) {
  _ui.events->PointerDown(At(0.8f));
  _ui.events->PointerUp(At(0.8f));
  EXPECT_TRUE(_updates.empty());
  EXPECT_EQ(_ends, std::vector<float>{0.5f});
}

TEST_F(DragInputTest, ValueIsRelativeToWhereItWasAndStaysWithinZeroToOne) {
  // A press on the far right moving left still moves the value left from where it is.
  _ui.events->PointerDown(At(0.9f));
  _ui.events->PointerMove(At(0.7f));
  _ui.events->PointerMove(At(0.6f));
  _ui.events->PointerUp(At(0.6f));
  ASSERT_EQ(_updates.size(), 2u);
  EXPECT_NEAR(_updates[0], 0.3f, 1e-5f);
  EXPECT_NEAR(_updates[1], 0.2f, 1e-5f);
  EXPECT_NEAR(_input->currentPosition(), 0.2f, 1e-5f);

  // The next press carries on from 0.2; far past the left edge it stops at 0.
  _ui.events->PointerDown(At(0.5f));
  _ui.events->PointerMove(At(0.0f));
  _ui.events->PointerMove(At(0.1f));
  _ui.events->PointerUp(At(0.1f));
  ASSERT_EQ(_updates.size(), 4u);
  EXPECT_EQ(_updates[2], 0.f);
  EXPECT_NEAR(_updates[3], 0.1f, 1e-5f);
}

TEST_F(DragInputTest, AResetDuringAPressEndsItWithoutAnotherEnd) {
  // The launch resets the input from within the press's end; a reset while the finger is down
  // (a new round) forgets the press, so its further moves and its release do nothing.
  _ui.events->PointerDown(At(0.5f));
  _ui.events->PointerMove(At(0.7f));
  _input->Reset(0.f);
  EXPECT_FALSE(_input->isInteractable());
  EXPECT_EQ(_input->currentPosition(), 0.5f);
  _ui.events->PointerMove(At(0.9f));
  _ui.events->PointerUp(At(0.9f));
  EXPECT_EQ(_updates.size(), 1u);
  EXPECT_TRUE(_ends.empty());
}

}  // namespace
}  // namespace vellomar
