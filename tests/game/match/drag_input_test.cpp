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
    GameObject& area = ui.Element("DragArea", {0.f, 0.f}, {1080.f, 1920.f});
    area.AddComponent<Image>();
    input = &area.AddComponent<DragInput>();
    input->OnDragUpdate.Register(Handler<float>::Lambda([this](float v) { updates.push_back(v); }));
    input->OnDragEnd.Register(Handler<float>::Lambda([this](float v) { ends.push_back(v); }));
    input->Reset(0.f);
  }

  // A pointer at a share of the screen's width, halfway up.
  static Vec2 At(float widthShare) {
    return {widthShare * static_cast<float>(Screen::width()), 0.5f * static_cast<float>(Screen::height())};
  }

  UiTestScene ui;
  DragInput* input = nullptr;
  std::vector<float> updates;
  std::vector<float> ends;
};

TEST_F(DragInputTest, OneDragMovesTheValueByTheFingersTravelTimesSpeed) {
  struct Case {
    float speed;
    float expected;
  };
  // From the middle, 50 % of the width: limited to 1 at full speed, 0.75 at half.
  for (const Case c : {Case{1.f, 1.f}, Case{0.5f, 0.75f}}) {
    SCOPED_TRACE(c.speed);
    updates.clear();
    ends.clear();
    input->Reset(0.f);
    input->Speed = c.speed;
    ui.events->PointerDown(At(0.1f));
    ui.events->PointerMove(At(0.6f));
    ui.events->PointerUp(At(0.6f));
    EXPECT_EQ(updates, std::vector<float>{c.expected});
    EXPECT_EQ(ends, std::vector<float>{c.expected});
  }
}

TEST_F(DragInputTest, TapWithoutMovingEndsWithTheUnchangedValue) {
  ui.events->PointerDown(At(0.8f));
  ui.events->PointerUp(At(0.8f));
  EXPECT_TRUE(updates.empty());
  EXPECT_EQ(ends, std::vector<float>{0.5f});
}

TEST_F(DragInputTest, ValueIsRelativeToWhereItWasAndStaysWithinZeroToOne) {
  // A press on the far right moving left still moves the value left from where it is.
  ui.events->PointerDown(At(0.9f));
  ui.events->PointerMove(At(0.7f));
  ui.events->PointerMove(At(0.6f));
  ui.events->PointerUp(At(0.6f));
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_NEAR(updates[0], 0.3f, 1e-5f);
  EXPECT_NEAR(updates[1], 0.2f, 1e-5f);
  EXPECT_NEAR(input->currentPosition(), 0.2f, 1e-5f);

  // The next press carries on from 0.2; far past the left edge it stops at 0.
  ui.events->PointerDown(At(0.5f));
  ui.events->PointerMove(At(0.0f));
  ui.events->PointerMove(At(0.1f));
  ui.events->PointerUp(At(0.1f));
  ASSERT_EQ(updates.size(), 4u);
  EXPECT_EQ(updates[2], 0.f);
  EXPECT_NEAR(updates[3], 0.1f, 1e-5f);
}

TEST_F(DragInputTest, AResetDuringAPressEndsItWithoutAnotherEnd) {
  // The launch resets the input from within the press's end; a reset while the finger is down
  // (a new round) forgets the press, so its further moves and its release do nothing.
  ui.events->PointerDown(At(0.5f));
  ui.events->PointerMove(At(0.7f));
  input->Reset(0.f);
  EXPECT_FALSE(input->isInteractable());
  EXPECT_EQ(input->currentPosition(), 0.5f);
  ui.events->PointerMove(At(0.9f));
  ui.events->PointerUp(At(0.9f));
  EXPECT_EQ(updates.size(), 1u);
  EXPECT_TRUE(ends.empty());
}

}  // namespace
}  // namespace vellomar
