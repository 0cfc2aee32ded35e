/*
 * Builds the diamond and star counters on a common dark pill with an icon at the left and an
 * amount beside it. Each pill is switched off while it is put together and on again as the last
 * step, so a counter component is first active with its pointers set.
 */
#include "game/scene/reward_counters.h"

#include "game/scene/layout_kit.h"
#include "game/screens/ui_diamond_counter.h"
#include "game/screens/ui_star_counter.h"
#include "platform/render/generated_sprites.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vellomar {

using namespace Layout;

namespace {

constexpr Vec2 kPillSize{300.f, 96.f};

GameObject& Pill(Transform& parent, const char* name, Vec2 position) {
  GameObject& pill = Element(parent, name, position, kPillSize);
  Image& background = pill.AddComponent<Image>();
  background.SetColor({0.f, 0.f, 0.f, 0.45f});
  background.SetSprite(SpriteOf(parent.scene(), GeneratedSprites::kBlock));
  // The background takes no touches, so the pill does not block what lies under it.
  background.SetRaycastTarget(false);
  return pill;
}

// The area spans -65 to 85 across the pill, which leaves its left end to the icon. The text reads
// "0" until something writes to the returned label.
Text& Amount(GameObject& pill) {
  GameObject& area = Element(pill.transform(), "AmountArea", {10.f, 0.f}, {150.f, kPillSize.y});
  return Label(area.transform(), "Amount", "0", 48);
}

}  // namespace

UIDiamondCounter& BuildDiamondCounter(Transform& parent, Vec2 position) {
  GameObject& pill = Pill(parent, "DiamondCounter", position);
  pill.SetActive(false);
  Picture(pill.transform(), "Icon", {-105.f, 0.f}, {84.f, 84.f}, Palette::kPaper, "icon_diamonds_small");
  auto& counter = pill.AddComponent<UIDiamondCounter>();
  counter.DiamondCounter = &Amount(pill);
  Button& shop = MakeButton(pill.transform(), "BtnDiamondShop", {115.f, 0.f}, {80.f, 80.f}, Palette::kGreen);
  Label(shop.transform(), "Label", "+", 60, Palette::kInk);
  counter.ShopButton = &shop;
  // Must stay after both DiamondCounter and ShopButton are assigned.
  pill.SetActive(true);
  return counter;
}

UIStarCounter& BuildStarCounter(Transform& parent, Vec2 position) {
  GameObject& pill = Pill(parent, "StarCounter", position);
  pill.SetActive(false);
  // A gold diamond shape stands for the star until the art has one.
  Image& star = Picture(pill.transform(), "Icon", {-105.f, 0.f}, {60.f, 60.f}, Palette::kGold,
                        GeneratedSprites::kSquare);
  // Turned by 45 degrees, the square of 60 measures about 85 from corner to corner, close to the
  // 84 of the diamond icon.
  star.transform().SetLocalRotation(45.f);
  auto& counter = pill.AddComponent<UIStarCounter>();
  counter.StarCounter = &Amount(pill);
  pill.SetActive(true);
  return counter;
}

}  // namespace vellomar
