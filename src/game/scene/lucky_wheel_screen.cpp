/*
 * Builds the lucky wheel popup together with the animation clips that turn it. For each slot there
 * is a spin clip ending at the angle from RestingRotation and a state "Spin<i>" chosen by an
 * integer parameter; setting that parameter is what starts a turn. The clips move the child named
 * "Disc", which carries the slots, while the rim, hub and pointer stay still beside it. An event
 * at a clip's end is meant for the UILuckyWheelPopup on the animator's object. Pictures and
 * amounts are left empty here and reached through UILuckyWheel's lists.
 */
#include "game/scene/lucky_wheel_screen.h"

#include <string>

#include "game/scene/layout_kit.h"
#include "game/screens/ui_lucky_wheel.h"
#include "game/screens/ui_lucky_wheel_popup.h"
#include "platform/anim/animator.h"
#include "platform/render/generated_sprites.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui_states/ui_panel.h"

namespace vellomar {

using namespace Layout;

namespace {

constexpr float kWheelSize = 820.f;
// Tiles are 196 across, so they span 172 to 368 from the centre, inside the disc's radius of 390.
constexpr float kSlotRadius = 270.f;
constexpr Color kSlotColors[] = {{0.95f, 0.42f, 0.36f, 1.f},
                                 {0.3f, 0.62f, 0.95f, 1.f},
                                 {0.98f, 0.76f, 0.25f, 1.f},
                                 {0.42f, 0.8f, 0.5f, 1.f}};

// `slotCount` must be above zero. Eight slots give steps of 45 degrees.
float Step(int slotCount) { return 360.f / static_cast<float>(slotCount); }

// A turn that starts fast and slows to rest on `to`.
AnimationClip SpinClip(int slot, float to) {
  AnimationClip clip;
  clip.name = "Spin" + std::to_string(slot);
  clip.length = LuckyWheelLayout::kSpinSeconds;
  // The slope is 2.5 times the average speed. For `to` = -1800 over 4.5 seconds the average is
  // -400 degrees per second and the start is -1000. On a cubic Hermite curve that ends flat, a
  // factor above 3 would carry the disc past `to` and back.
  const float startSlope = 2.5f * to / clip.length;
  clip.tracks.push_back(
      AnimationTrack{"Disc",
                     AnimatedProperty::Rotation,
                     AnimationCurve{{0.f, 0.f, 0.f, startSlope}, {clip.length, to, 0.f, 0.f}},
                     {}});
  // Placed at the clip's own length, so the event moves along when kSpinSeconds changes.
  clip.events.push_back({clip.length, std::string(UILuckyWheelPopup::kSpinEndEvent)});
  return clip;
}

// Slot `i`: a coloured tile at the rim, the reward's picture and its amount.
void Slot(Transform& disc, UILuckyWheel& wheel, int i, int slotCount) {
  // A zero-sized object at the disc's centre: rotating it swings its children round the disc, so
  // they can be placed as if the slot were at the top.
  GameObject& slot = Element(disc, "Slot" + std::to_string(i), {0.f, 0.f}, {0.f, 0.f});
  slot.transform().SetLocalRotation(static_cast<float>(i) * Step(slotCount));
  // Four colours repeat by index. When the count leaves a remainder of 1, such as 5 slots, the
  // last slot gets the first one's colour right beside it.
  const Color tint = kSlotColors[static_cast<std::size_t>(i) % std::size(kSlotColors)];
  Picture(slot.transform(), "Tile", {0.f, kSlotRadius}, {196.f, 196.f}, tint, GeneratedSprites::kBall);
  // Both lists are appended to, so their index matches the slot number only if the slots are built
  // in ascending order from 0.
  wheel.imgReward.push_back(
      &Picture(slot.transform(), "Icon", {0.f, kSlotRadius + 25.f}, {120.f, 120.f}, Palette::kPaper));
  GameObject& amount = Element(slot.transform(), "Amount", {0.f, kSlotRadius - 65.f}, {200.f, 56.f});
  wheel.txtQuantity.push_back(&Label(amount.transform(), "Quantity", {}, 42, Palette::kInk));
  // The line between this slot and the next.
  GameObject& spoke = Element(disc, "Spoke" + std::to_string(i), {0.f, 0.f}, {0.f, 0.f});
  // Half a step further: with 8 slots, spoke 0 stands at 22.5 degrees, midway between slots 0 and
  // 1.
  spoke.transform().SetLocalRotation((static_cast<float>(i) + 0.5f) * Step(slotCount));
  // Centred at 205 and 369 long, the line runs from 20.5 to 389.5, just short of the disc's edge
  // at 390.
  Picture(spoke.transform(), "Line", {0.f, kWheelSize * 0.25f}, {8.f, kWheelSize * 0.45f}, Palette::kCard);
}

}  // namespace

float LuckyWheelLayout::RestingRotation(int slot, int slotCount) {
  // Negative turns are clockwise and undo the slot's own angle. Slot 1 of 8 is built at +45
  // degrees, so it rests at -(1800 + 45) = -1845: five full turns and then 45 degrees back to the
  // top.
  return -(360.f * static_cast<float>(kFullTurns) + static_cast<float>(slot) * Step(slotCount));
}

UILuckyWheel& BuildLuckyWheelScreen(Transform& parent, const UIStateAsset& state, int slotCount) {
  GameObject& panel = PopupPanel(parent, "LuckyWheel", state);
  panel.SetActive(false);
  GameObject& card = Element(panel.transform(), "Card", {0.f, 0.f}, {980.f, 1560.f});
  card.AddComponent<Image>().SetColor(Palette::kCard);
  GameObject& heading = Element(card.transform(), "Heading", {0.f, 670.f}, {760.f, 140.f});
  LocalizedLabel(heading.transform(), "Title", "LuckyWheel.Title", 76, Palette::kGold);
  CloseButton(card.transform(), "BtnCloseLuckyWheel", {400.f, 690.f}, state);

  auto& wheel = panel.AddComponent<UILuckyWheel>();
  GameObject& root = Element(card.transform(), "WheelRoot", {0.f, 120.f}, {kWheelSize, kWheelSize});
  Animator& animator = root.AddComponent<Animator>();
  // Runs on unscaled time, so a time scale of zero does not freeze a turn.
  animator.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  // 0 means idle and i + 1 means a spin to slot i, so a value of 3 plays "Spin2". The offset keeps
  // slot 0 apart from the idle value.
  animator.AddInteger(std::string(UILuckyWheel::kStateParameter), 0);
  animator.AddClip(AnimationClip{"Idle", 0.f, false, {}, {}});
  animator.SetDefaultClip("Idle");
  for (int i = 0; i < slotCount; ++i) {
    animator.AddClip(SpinClip(i, LuckyWheelLayout::RestingRotation(i, slotCount)));
    animator.AddState("Spin" + std::to_string(i),
                      {AnimatorCondition::Int(std::string(UILuckyWheel::kStateParameter), i + 1)});
  }
  root.AddComponent<UILuckyWheelPopup>();
  wheel.WheelAnimations = &animator;

  Picture(root.transform(), "Rim", {0.f, 0.f}, {kWheelSize, kWheelSize}, Palette::kGold,
          GeneratedSprites::kBall);
  // The name must stay "Disc", because the track in SpinClip finds the object by it. Being 40
  // smaller than the rim, it leaves a golden ring 20 wide.
  GameObject& disc = Element(root.transform(), "Disc", {0.f, 0.f}, {kWheelSize - 40.f, kWheelSize - 40.f});
  disc.AddComponent<Image>().SetSprite(SpriteOf(parent.scene(), GeneratedSprites::kBall));
  disc.GetComponent<Image>()->SetColor(Palette::kCardInset);
  disc.GetComponent<Image>()->SetRaycastTarget(false);
  for (int i = 0; i < slotCount; ++i) Slot(disc.transform(), wheel, i, slotCount);
  // A child of the root and not of the disc, so it does not turn; its radius of 75 covers the
  // spokes' inner ends.
  Picture(root.transform(), "Hub", {0.f, 0.f}, {150.f, 150.f}, Palette::kGold, GeneratedSprites::kBall);
  // The pointer: a diamond over the rim at the top, pointing at the slot won.
  Image& pointer = Picture(root.transform(), "Pointer", {0.f, kWheelSize * 0.5f}, {80.f, 80.f},
                           Palette::kMagenta, GeneratedSprites::kSquare);
  // An eighth of a turn stands the square on its corner.
  pointer.transform().SetLocalRotation(45.f);

  GameObject& spins = Element(card.transform(), "SpinsArea", {0.f, -390.f}, {700.f, 80.f});
  wheel.SpinsRemaining = &Label(spins.transform(), "SpinsRemaining", {}, 52);
  Button& spin = MakeButton(card.transform(), "BtnSpin", {0.f, -560.f}, {520.f, 160.f}, Palette::kGreen);
  LocalizedLabel(spin.transform(), "Label", "LuckyWheel.Spin", 64, Palette::kInk);
  wheel.SpinLuckyWheel = &spin;
  // PopupPanel has already added the UIPanel, so the lookup finds one.
  panel.GetComponent<UIPanel>()->FirstSelected = &spin;
  return wheel;
}

}  // namespace vellomar
