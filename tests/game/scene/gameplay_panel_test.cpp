// The minimal gameplay panel in the real scene: its labels follow the match and the save, its
// stock buttons are pressed through the event system.
#include "game/scene/gameplay_panel.h"

#include <gtest/gtest.h>

#include "game/data/save_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_harness.h"

namespace vellomar {
namespace {

class GameplayPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GameHarness::ContentReady());
    _game.Frames(2);
  }

  std::string TextOf(const char* path) const {
    return _game.scene().Find(path)->GetComponent<Text>()->text();
  }
  Button& ButtonOf(const char* name) const { return *_game.scene().Find(name)->GetComponent<Button>(); }

  // Presses and releases at the centre of a UI element, as a finger would.
  void Click(const char* name) {
    const auto corners = static_cast<RectTransform&>(_game.scene().Find(name)->transform()).GetWorldCorners();
    const Vec2 centre = _game.play.canvas->WorldToScreen((corners[0].xy() + corners[2].xy()) * 0.5f);
    _game.events().PointerDown(centre);
    _game.events().PointerUp(centre);
  }

  PlayerGameData& Data() const { return ServiceProvider::GetService<SaveService>()->PlayerData; }

  GameHarness _game;
};

TEST_F(GameplayPanelTest, LabelsShowTheStageTheLivesTheBlocksAndTheStock) {
  EXPECT_EQ(TextOf("Gameplay/Stage"), "1 - 1");
  EXPECT_EQ(TextOf("Gameplay/Lives"), "Lives 3");
  EXPECT_EQ(TextOf("Gameplay/BlocksLeft"), "Blocks " + std::to_string(_game.BlocksLeft()));
  EXPECT_EQ(TextOf("UsePowerUpSplitBalls/Label"),
            "Split x" + std::to_string(Data().powerupmultiplequantity()));
  // A stock changed elsewhere shows in the next frame.
  Data().set_powerupinstantquantity(7);
  _game.Frames(1);
  EXPECT_EQ(TextOf("UsePowerUpThrowBalls/Label"), "Throw x7");
}

TEST_F(GameplayPanelTest, StockButtonsWorkOnlyWithBallsInPlayAndStock) {
  Data().set_powerupmultiplequantity(1);
  _game.Frames(1);
  // Waiting for the launch: nothing to split, so the button does not take the stock.
  EXPECT_FALSE(ButtonOf("UsePowerUpSplitBalls").interactable());
  Click("UsePowerUpSplitBalls");
  EXPECT_EQ(Data().powerupmultiplequantity(), 1);

  _game.Tap();
  _game.Frames(1);
  ASSERT_EQ(_game.play.balls->BallsInPlay(), 1);
  EXPECT_TRUE(ButtonOf("UsePowerUpSplitBalls").interactable());
  Click("UsePowerUpSplitBalls");
  EXPECT_EQ(_game.play.balls->BallsInPlay(), 3);
  EXPECT_EQ(Data().powerupmultiplequantity(), 0);
  EXPECT_EQ(TextOf("UsePowerUpSplitBalls/Label"), "Split x0");
  EXPECT_FALSE(ButtonOf("UsePowerUpSplitBalls").interactable());

  Data().set_powerupinstantquantity(1);
  _game.Frames(1);
  Click("UsePowerUpThrowBalls");
  EXPECT_EQ(_game.play.balls->BallsInPlay(), 6);
  EXPECT_EQ(Data().powerupinstantquantity(), 0);
}

}  // namespace
}  // namespace vellomar
