#include "game/screens/ui_ad_gift_button_setter.h"

#include <gtest/gtest.h>

#include <set>

#include "game/scene/ad_gift_button_screen.h"
#include "game/screens/ad_button_scene.h"
#include "game/screens/ui_ad_gift_button.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/game_object.h"
#include "platform/time/random.h"
#include "platform/ui/image.h"

namespace vellomar {
namespace {

class UIAdGiftButtonSetterTest : public AdButtonSceneTest {
 protected:
  UIAdGiftButtonSetterTest() : atlas(scene.AddSystem<SpriteAtlas>()) {
    for (const char* name : {"set_a", "set_b", "icon_gems", "icon_splits", "icon_throws"})
      atlas.AddGenerated(name, 4, 4, [](int, int, int, int) { return Color::White(); });
    left = &BuildAdGiftButton(CanvasRoot(), "Left", {-250.f, 0.f}, {nullptr, true, true, false});
    right = &BuildAdGiftButton(CanvasRoot(), "Right", {250.f, 0.f}, {nullptr, true, true, false});
    banner = &CanvasRoot()
                  .gameObject()
                  .scene()
                  .CreateObjectWith<RectTransform>("Banner", &CanvasRoot())
                  .AddComponent<Image>();
  }

  // A set that gives `a` to the left button and `b` to the right one.
  RewardSettings Set(const char* sprite, const Reward& a, const Reward& b) {
    return RewardSettings{
        {{left, &a, {IconOf(*left)}}, {right, &b, {IconOf(*right)}}}, {banner}, atlas.Find(sprite)};
  }
  static Image* IconOf(UIAdGiftButton& button) {
    return button.gameObject().transform().Find("Icon")->gameObject().GetComponent<Image>();
  }
  UIAdGiftButtonSetter& Setter(std::vector<RewardSettings> sets) {
    GameObject& object = scene.CreateObject("Setter");
    object.SetActive(false);
    auto& setter = object.AddComponent<UIAdGiftButtonSetter>();
    setter.possibleRewards = std::move(sets);
    return setter;
  }

  SpriteAtlas& atlas;
  UIAdGiftButton* left = nullptr;
  UIAdGiftButton* right = nullptr;
  Image* banner = nullptr;
  const Reward& gems = MakeReward("gems", RewardType::Diamond, 10);
  const Reward& split = MakeReward("splits", RewardType::PowerUpMultiple, 2);
  const Reward& thrown = MakeReward("throws", RewardType::PowerUpInstante, 2);
};

TEST_F(UIAdGiftButtonSetterTest, OneSetIsAlwaysApplied) {
  UIAdGiftButtonSetter& setter = Setter({Set("set_a", gems, split)});
  for (int i = 0; i < 3; ++i) {
    setter.gameObject().SetActive(true);
    EXPECT_EQ(left->Reward, &gems);
    EXPECT_EQ(right->Reward, &split);
    EXPECT_EQ(IconOf(*left)->sprite().id, atlas.Find("icon_gems").id);
    EXPECT_EQ(IconOf(*right)->sprite().id, atlas.Find("icon_splits").id);
    EXPECT_EQ(banner->sprite().id, atlas.Find("set_a").id);
    setter.gameObject().SetActive(false);
    left->Reward = right->Reward = nullptr;
  }
}

TEST_F(UIAdGiftButtonSetterTest, EachActivationPicksAWholeSetAtRandom) {
  Random::Seed(7);
  UIAdGiftButtonSetter& setter = Setter({Set("set_a", gems, split), Set("set_b", thrown, gems)});
  std::set<const Reward*> seen;
  for (int i = 0; i < 40; ++i) {
    setter.gameObject().SetActive(true);
    const bool a = left->Reward == &gems;
    // Never a mix of two sets.
    EXPECT_EQ(right->Reward, a ? &split : &gems);
    EXPECT_EQ(banner->sprite().id, atlas.Find(a ? "set_a" : "set_b").id);
    EXPECT_EQ(IconOf(*left)->sprite().id, atlas.Find(a ? "icon_gems" : "icon_throws").id);
    seen.insert(left->Reward);
    setter.gameObject().SetActive(false);
  }
  EXPECT_EQ(seen.size(), 2u) << "both sets come up";

  // The chosen rewards are what the buttons grant.
  setter.gameObject().SetActive(true);
  const Reward* granted = left->Reward;
  const int diamonds = Save().PlayerData.diamonds();
  const int throws = Save().PlayerData.powerupinstantquantity();
  Press("Left");
  if (granted == &gems) {
    EXPECT_EQ(Save().PlayerData.diamonds(), diamonds + 10);
  } else {
    EXPECT_EQ(Save().PlayerData.powerupinstantquantity(), throws + 2);
  }
}

TEST_F(UIAdGiftButtonSetterTest, AnEmptyListIsRefusedWithAMessage) {
  Setter({}).gameObject().SetActive(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no reward set"));
}

}  // namespace
}  // namespace vellomar
