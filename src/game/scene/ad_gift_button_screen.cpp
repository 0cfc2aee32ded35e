/*
 * Builds two kinds of gift button in code, as trees of UI objects under a parent transform. Small
 * helpers make one rectangle, picture or label each; a shared template composes the pressable
 * green body, adds the gift component and copies the options into it. Each public builder then
 * places its own children by fractions of the button's size and activates the root last, so the
 * gift component wakes with its settings and children in place.
 */
#include "game/scene/ad_gift_button_screen.h"

#include "game/match/skin_sprite.h"
#include "game/screens/ui_ad_gift_button.h"
#include "game/screens/ui_localized_text.h"
#include "game/screens/ui_use_power_up_reward.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace vellomar {
namespace {

constexpr Color kButtonGreen{0.20f, 0.72f, 0.36f, 1.f};
constexpr Color kButtonShade{0.12f, 0.50f, 0.24f, 1.f};
constexpr Color kButtonShine{0.42f, 0.84f, 0.52f, 1.f};
constexpr Color kBadgeDark{0.10f, 0.11f, 0.20f, 0.92f};
constexpr Color kCaption{1.f, 1.f, 1.f, 1.f};
constexpr Color kBadgeText{1.f, 0.85f, 0.30f, 1.f};

// The cast is unchecked, so it holds only for objects created with a RectTransform, as Element
// creates them.
RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

GameObject& Element(Transform& parent, const std::string& name, Vec2 position, Vec2 size) {
  GameObject& object = parent.gameObject().scene().CreateObjectWith<RectTransform>(name, &parent);
  RectOf(object).SetSizeDelta(size);
  RectOf(object).SetAnchoredPosition(position);
  return object;
}

// A picture that lets the press through to the button under it.
Image& Picture(Transform& parent, const std::string& name, Vec2 position, Vec2 size, Color color) {
  Image& image = Element(parent, name, position, size).AddComponent<Image>();
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

// A label in the current language, filling its rectangle.
Text& Caption(Transform& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& key,
              int fontSize, Color color) {
  GameObject& object = Element(parent, name, position, size);
  Text& label = object.AddComponent<Text>();
  label.SetFontSize(fontSize);
  label.SetAlignment(TextAnchor::MiddleCenter);
  label.SetColor(color);
  // Like the pictures, the label must not take the press meant for the button beneath.
  label.SetRaycastTarget(false);
  // No text is set here: the component gets only the key. Under a root that is still inactive, the
  // key is stored before the component wakes.
  object.AddComponent<UILocalizedText>().Key = key;
  return label;
}

// The small dark strip that tells the press plays a video first.
void VideoBadge(Transform& parent, Vec2 position, Vec2 size) {
  Image& badge = Picture(parent, "AdBadge", position, size, kBadgeDark);
  // The label is centred on the badge and moves with it. The font size is cut to a whole number: a
  // height of 41.6 gives 25.
  Caption(badge.transform(), "Label", {0.f, 0.f}, size, "AdGift.Video", static_cast<int>(size.y * 0.62f),
          kBadgeText);
}

// The button's object, composed inactive so the gift component reads its settings when it wakes.
template <class Gift>
Gift& ComposeGift(Transform& parent, const std::string& name, Vec2 position, Vec2 size,
                  const AdGiftButtonOptions& options, GameObject*& object) {
  object = &Element(parent, name, position, size);
  object->SetActive(false);
  // The one image here that keeps its raycast setting, as the button needs something to receive
  // the press.
  Image& background = object->AddComponent<Image>();
  background.SetColor(kButtonGreen);
  object->AddComponent<Button>().SetTargetGraphic(&background);
  // A darker lip below and a lighter edge above, so it reads as a button that can be pressed.
  const float lip = size.y * 0.08f;
  // Both strips sit flush with the edges. At height 160 the lip is 12.8 and centred at -73.6, so
  // it ends at -80.
  Picture(object->transform(), "Shade", {0.f, (lip - size.y) * 0.5f}, {size.x, lip}, kButtonShade);
  Picture(object->transform(), "Shine", {0.f, (size.y - lip * 0.5f) * 0.5f}, {size.x, lip * 0.5f},
          kButtonShine);
  Gift& gift = object->AddComponent<Gift>();
  gift.Reward = options.reward;
  gift.shouldTurnOff = options.shouldTurnOff;
  gift.shouldShowPopUp = options.shouldShowPopUp;
  gift.shouldBeRelatedToAds = options.shouldBeRelatedToAds;
  return gift;
}

}  // namespace

UIAdGiftButton& BuildAdGiftButton(Transform& parent, const std::string& name, Vec2 position,
                                  const AdGiftButtonOptions& options, Vec2 size) {
  GameObject* object = nullptr;
  UIAdGiftButton& gift = ComposeGift<UIAdGiftButton>(parent, name, position, size, options, object);
  Transform& root = object->transform();
  const float icon = size.y * 0.72f;
  const float left = -size.x * 0.5f + size.y * 0.5f;
  Image& picture = Picture(root, "Icon", {left, 0.f}, {icon, icon}, Color::White());
  // The picture of the reward it is built with; a reward chooser replaces both later.
  if (options.reward != nullptr)
    picture.SetSprite(FindLargeSkinSprite(root.gameObject().scene(), *options.reward));
  // The icon takes a square as wide as the button is high, and 20 units stay free at the right. At
  // 420 by 160, left is -130 and the caption is 240 wide, centred at 70, spanning -50 to 190. A
  // width of no more than the height plus 20 leaves the caption no room.
  const float captionWidth = size.x - size.y - 20.f;
  const float captionX = left + size.y * 0.5f + captionWidth * 0.5f;
  // Raised by 14 to make room for the badge; without one it is centred vertically.
  Caption(root, "Caption", {captionX, options.shouldBeRelatedToAds ? 14.f : 0.f},
          {captionWidth, size.y * 0.5f}, "AdGift.Free", static_cast<int>(size.y * 0.36f), kCaption);
  if (options.shouldBeRelatedToAds)
    VideoBadge(root, {captionX, -size.y * 0.28f}, {captionWidth * 0.8f, size.y * 0.26f});
  object->SetActive(true);
  return gift;
}

UIUsePowerUpReward& BuildPowerUpRewardButton(Transform& parent, const std::string& name, Vec2 position,
                                             const AdGiftButtonOptions& options, Vec2 size) {
  GameObject* object = nullptr;
  UIUsePowerUpReward& gift = ComposeGift<UIUsePowerUpReward>(parent, name, position, size, options, object);
  Transform& root = object->transform();
  const float icon = size.x * 0.62f;
  // The component fills this picture, so it must be assigned before the activation below;
  // options.reward sets no sprite here.
  gift.imageReward = &Picture(root, "Icon", {0.f, size.y * 0.1f}, {icon, icon}, Color::White());
  if (options.shouldBeRelatedToAds)
    VideoBadge(root, {0.f, -size.y * 0.36f}, {size.x * 0.86f, size.y * 0.24f});
  object->SetActive(true);
  return gift;
}

}  // namespace vellomar
