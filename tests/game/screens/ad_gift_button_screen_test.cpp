#include "game/scene/ad_gift_button_screen.h"

#include <gtest/gtest.h>

#include "game/screens/ad_button_scene.h"
#include "game/screens/ui_ad_gift_button.h"
#include "game/screens/ui_use_power_up_reward.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/render_system.h"
#include "platform/render/software_renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/expect_pixel.h"

namespace vellomar {
namespace {

constexpr Color kGreen{0.20f, 0.72f, 0.36f, 1.f};

// The two layouts drawn at phone size with the game's own sprites and font: the picture is kept
// (vellomar_ad_gift_buttons.png in the test temporary folder) to look at, and a few pixels are checked.
class AdGiftButtonScreenTest : public AdButtonSceneTest {
 protected:
  AdGiftButtonScreenTest() : _atlas(_scene.AddSystem<SpriteAtlas>()) {
    AddGeneratedSprites(_atlas);
    _atlas.AddPngFolder(VELLOMAR_SOURCE_ASSETS "/sprites");
    RenderSystem::Install(_scene, _renderer, _atlas);
    // The camera and the canvas were enabled before there was anything to draw them.
    for (const char* name : {"Main Camera", "Canvas"}) {
      GameObject& object = *_scene.Find(name);
      object.SetActive(false);
      object.SetActive(true);
    }
  }

  // The pixel of a canvas point (canvas units from its centre); the screen is the reference size.
  static int X(float canvasX) { return static_cast<int>(540.f + canvasX); }
  static int Y(float canvasY) { return static_cast<int>(960.f - canvasY); }

  SpriteAtlas& _atlas;
  SoftwareRenderer _renderer{_atlas, 1080, 1920};
};

TEST_F(AdGiftButtonScreenTest, BothLayoutsDrawAtPhoneSize) {
  AdLoaded();
  Reward& gems = const_cast<Reward&>(MakeReward("gems", RewardType::Diamond, 50));
  gems.Skin = "icon_diamonds_small";
  Reward& splits = const_cast<Reward&>(MakeReward("splits", RewardType::PowerUpMultiple, 3));
  splits.Skin = "icon_split";
  BuildAdGiftButton(CanvasRoot(), "Gift", {0.f, 400.f}, {&gems});
  BuildAdGiftButton(CanvasRoot(), "DirectGift", {0.f, 100.f}, {&gems, true, true, false});
  BuildPowerUpRewardButton(CanvasRoot(), "PowerUpAd", {-400.f, -700.f}, {&splits});
  Frames(2);
  ASSERT_TRUE(Shown("Gift"));
  ASSERT_TRUE(Shown("PowerUpAd"));
  ASSERT_TRUE(_renderer.SaveScreenshot(testing::TempDir() + "vellomar_ad_gift_buttons.png"));

  // The button's face, clear of its picture and labels.
  ExpectPixel(_renderer, X(200.f), Y(400.f + 70.f), kGreen);
  ExpectPixel(_renderer, X(-400.f + 85.f), Y(-700.f + 85.f), kGreen);
  // The caption is written on it: some pixel of its middle row is light.
  const Text* caption = _scene.Find("Gift/Caption")->GetComponent<Text>();
  EXPECT_EQ(caption->text(), "FREE");
  bool light = false;
  for (int x = X(-40.f); x < X(180.f) && !light; ++x) light = _renderer.PixelAt(x, Y(400.f + 14.f)).r > 200;
  EXPECT_TRUE(light) << "the caption drew nothing";
  EXPECT_EQ(_scene.Find("Gift/Icon")->GetComponent<Image>()->sprite().id, _atlas.Find(gems.Skin).id);
  // The power-up's picture stands where its icon is, not the button's green.
  const Rgba8 icon = _renderer.PixelAt(X(-400.f), Y(-700.f + 19.f));
  EXPECT_FALSE(icon.r < 70 && icon.g > 160 && icon.b < 110) << "the icon is not drawn";
}

}  // namespace
}  // namespace vellomar
