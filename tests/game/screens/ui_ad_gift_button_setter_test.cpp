/*
 * Checks a component that picks one reward set on activation and hands it to two gift buttons,
 * their icons and a banner. Tests describe sets with Set, put them on an inactive object with
 * Setter, then switch that object on to make a pick and off to allow another. All sets write to
 * the same buttons and pictures, so their contents after an activation tell which set was applied
 * and whether it was applied whole. One test goes on to press a button and follows the reward into
 * the player data.
 */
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
  UIAdGiftButtonSetterTest() : _atlas(_scene.AddSystem<SpriteAtlas>()) {
    for (const char* name : {"set_a", "set_b", "icon_gems", "icon_splits", "icon_throws"})
      _atlas.AddGenerated(name, 4, 4, [](int, int, int, int) { return Color::White(); });
    // The buttons start without a reward, so whatever they hold later came from the setter. The
    // last option frees them from advertisements, so a press grants at once.
    _left = &BuildAdGiftButton(CanvasRoot(), "Left", {-250.f, 0.f}, {nullptr, true, true, false});
    _right = &BuildAdGiftButton(CanvasRoot(), "Right", {250.f, 0.f}, {nullptr, true, true, false});
    _banner = &CanvasRoot()
                   .gameObject()
                   .scene()
                   .CreateObjectWith<RectTransform>("Banner", &CanvasRoot())
                   .AddComponent<Image>();
  }

  // A set that gives `a` to the left button and `b` to the right one.
  RewardSettings Set(const char* sprite, const Reward& a, const Reward& b) {
    // The set holds the addresses of both rewards, so they must outlive the setter; the tests pass
    // the fixture's own.
    return RewardSettings{
        {{_left, &a, {IconOf(*_left)}}, {_right, &b, {IconOf(*_right)}}}, {_banner}, _atlas.Find(sprite)};
  }
  static Image* IconOf(UIAdGiftButton& button) {
    return button.gameObject().transform().Find("Icon")->gameObject().GetComponent<Image>();
  }
  UIAdGiftButtonSetter& Setter(std::vector<RewardSettings> sets) {
    GameObject& object = _scene.CreateObject("Setter");
    // Adding the component to an active object would activate it before possibleRewards is filled,
    // and it would meet an empty list.
    object.SetActive(false);
    auto& setter = object.AddComponent<UIAdGiftButtonSetter>();
    setter.possibleRewards = std::move(sets);
    return setter;
  }

  SpriteAtlas& _atlas;
  UIAdGiftButton* _left = nullptr;
  UIAdGiftButton* _right = nullptr;
  Image* _banner = nullptr;
  const Reward& _gems = MakeReward("gems", RewardType::Diamond, 10);
  const Reward& _split = MakeReward("splits", RewardType::PowerUpMultiple, 2);
  const Reward& _thrown = MakeReward("throws", RewardType::PowerUpInstante, 2);
};

TEST_F(UIAdGiftButtonSetterTest, OneSetIsAlwaysApplied) {
  UIAdGiftButtonSetter& setter = Setter({Set("set_a", _gems, _split)});
  for (int i = 0; i < 3; ++i) {
    setter.gameObject().SetActive(true);
    EXPECT_EQ(_left->Reward, &_gems);
    EXPECT_EQ(_right->Reward, &_split);
    EXPECT_EQ(IconOf(*_left)->sprite().id, _atlas.Find("icon_gems").id);
    EXPECT_EQ(IconOf(*_right)->sprite().id, _atlas.Find("icon_splits").id);
    EXPECT_EQ(_banner->sprite().id, _atlas.Find("set_a").id);
    setter.gameObject().SetActive(false);
    // Without this reset the second and third rounds would pass on the pointers left by the first.
    _left->Reward = _right->Reward = nullptr;
  }
}

TEST_F(UIAdGiftButtonSetterTest, EachActivationPicksAWholeSetAtRandom) {
  // A set seed makes the sequence of picks the same on each run.
  Random::Seed(7);
  // The left reward identifies the set: gems for set_a, throws for set_b. Gems sit on opposite
  // sides in the two sets, so a mix with gems on both buttons fails the check on the right one.
  UIAdGiftButtonSetter& setter = Setter({Set("set_a", _gems, _split), Set("set_b", _thrown, _gems)});
  std::set<const Reward*> seen;
  // With two equally likely sets, forty picks leave practically no chance of missing one.
  for (int i = 0; i < 40; ++i) {
    setter.gameObject().SetActive(true);
    const bool a = _left->Reward == &_gems;
    // Never a mix of two sets.
    EXPECT_EQ(_right->Reward, a ? &_split : &_gems);
    EXPECT_EQ(_banner->sprite().id, _atlas.Find(a ? "set_a" : "set_b").id);
    EXPECT_EQ(IconOf(*_left)->sprite().id, _atlas.Find(a ? "icon_gems" : "icon_throws").id);
    seen.insert(_left->Reward);
    setter.gameObject().SetActive(false);
  }
  EXPECT_EQ(seen.size(), 2u) << "both sets come up";

  // The chosen rewards are what the buttons grant.
  setter.gameObject().SetActive(true);
  // This activation is one more random pick, so the expected reward is read before the press, and
  // the branches below cover both outcomes: 10 diamonds or 2 throws.
  const Reward* granted = _left->Reward;
  const int diamonds = Save().PlayerData.diamonds();
  const int throws = Save().PlayerData.powerupinstantquantity();
  Press("Left");
  if (granted == &_gems) {
    EXPECT_EQ(Save().PlayerData.diamonds(), diamonds + 10);
  } else {
    EXPECT_EQ(Save().PlayerData.powerupinstantquantity(), throws + 2);
  }
}

TEST_F(UIAdGiftButtonSetterTest, AnEmptyListIsRefusedWithAMessage) {
  // The refusal comes on activation, so building a setter with an empty list logs nothing by
  // itself.
  Setter({}).gameObject().SetActive(true);
  EXPECT_TRUE(_log.Contains(LogLevel::Error, "no reward set"));
}

}  // namespace
}  // namespace vellomar
