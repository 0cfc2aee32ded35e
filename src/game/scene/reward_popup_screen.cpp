/*
 * Lays out the reward popup with the controls for both of its forms at once, the doubling offer
 * and the plain collect, and gives the popup component pointers to the parts that vary. Which form
 * shows is not decided here.
 */
#include "game/scene/reward_popup_screen.h"

#include "game/scene/layout_kit.h"
#include "game/screens/ui_reward_popup.h"
#include "platform/render/generated_sprites.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_states/ui_state_button_listeners.h"
#include "ui_states/ui_states.h"

namespace vellomar {

using namespace Layout;

UIRewardPopup& BuildRewardPopup(Transform& parent) {
  GameObject& panel = PopupPanel(parent, "RewardPopUp", UIStates::RewardPopUp);
  panel.SetActive(false);
  GameObject& card = Element(panel.transform(), "Card", {0.f, 40.f}, {860.f, 900.f});
  card.AddComponent<Image>().SetColor(Palette::kCard);
  GameObject& heading = Element(card.transform(), "Heading", {0.f, 380.f}, {700.f, 130.f});
  LocalizedLabel(heading.transform(), "Title", "RewardPopup.Title", 72, Palette::kGold);

  // A glow behind the reward.
  Picture(card.transform(), "Glow", {0.f, 110.f}, {400.f, 400.f}, {0.32f, 0.42f, 0.8f, 1.f},
          GeneratedSprites::kBall);
  auto& popup = panel.AddComponent<UIRewardPopup>();
  // Shares the glow's centre; 260 on 400 leaves 70 units of glow on each side. No sprite is given,
  // so the picture has to be set before the popup is shown.
  popup.ImgReward = &Picture(card.transform(), "ImgReward", {0.f, 110.f}, {260.f, 260.f}, Palette::kPaper);
  GameObject& amount = Element(card.transform(), "Amount", {0.f, -110.f}, {700.f, 100.f});
  popup.TxQuantity = &Label(amount.transform(), "TxQuantity", {}, 80);

  Button& twice =
      MakeButton(card.transform(), "BtnDoubleRewards", {0.f, -290.f}, {560.f, 140.f}, Palette::kGold);
  LocalizedLabel(twice.transform(), "Label", "RewardPopup.Double", 48, Palette::kInk);
  // Unlike the two close buttons, this one gets no listener here that switches the state off.
  popup.BtnDoubleRewards = &twice;
  popup.BtnUpperClose =
      &CloseButton(card.transform(), "BtnUpperClose", {370.f, 440.f}, UIStates::RewardPopUp);
  // Centred on the same spot as BtnDoubleRewards, so the two overlap and only one of them may be
  // active at a time.
  Button& collect =
      MakeButton(card.transform(), "BtnMidClose", {0.f, -290.f}, {480.f, 140.f}, Palette::kGreen);
  LocalizedLabel(collect.transform(), "Label", "RewardPopup.Collect", 52, Palette::kInk);
  collect.gameObject().AddComponent<UIDisableStateButtonListener>().State = UIStates::RewardPopUp;
  popup.BtnMidClose = &collect;
  return popup;
}

}  // namespace vellomar
