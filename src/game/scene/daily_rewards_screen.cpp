/*
 * Composes the popup from the outside in: panel, card, heading, close button and hint, then the
 * grid that holds the days. DayTemplate builds one day and records its parts in a
 * UIDailyRewardHolder. The UIRewards added last gets that holder as its template and the grid as
 * the parent for the days. No reward data is read here; the builder only wires up the parts that
 * UIRewards works with.
 */
#include "game/scene/daily_rewards_screen.h"

#include "game/scene/layout_kit.h"
#include "game/screens/ui_rewards.h"
#include "platform/render/generated_sprites.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui_states/ui_panel.h"
#include "ui_states/ui_states.h"

namespace vellomar {

using namespace Layout;

namespace {

constexpr Vec2 kDaySize{280.f, 380.f};

// One day: its number on top, the reward's picture and amount, the claim button below.
UIDailyRewardHolder& DayTemplate(Transform& parent) {
  // The position is zero because the grid this is built under lays out its children itself.
  GameObject& day = Element(parent, "DayTemplate", {0.f, 0.f}, kDaySize);
  day.AddComponent<Image>().SetColor(Palette::kCardInset);
  // The holder points at parts inside this day, so a part added for UIRewards to fill needs a
  // field here as well as an element.
  auto& holder = day.AddComponent<UIDailyRewardHolder>();
  GameObject& top = Element(day.transform(), "Top", {0.f, 150.f}, {kDaySize.x, 70.f});
  holder.DayNumber = &Label(top.transform(), "DayNumber", {}, 44, Palette::kGold);
  holder.RewardIcon = &Picture(day.transform(), "RewardIcon", {0.f, 30.f}, {150.f, 150.f}, Palette::kPaper);
  GameObject& amount = Element(day.transform(), "QuantityArea", {0.f, -75.f}, {kDaySize.x, 60.f});
  holder.Quantity = &Label(amount.transform(), "Quantity", {}, 48);
  Button& claim = MakeButton(day.transform(), "BtnClaim", {0.f, -145.f}, {240.f, 76.f}, Palette::kGreen);
  LocalizedLabel(claim.transform(), "Label", "DailyRewards.Claim", 38, Palette::kInk);
  holder.BtnClaim = &claim;
  return holder;
}

}  // namespace

UIRewards& BuildDailyRewardsScreen(Transform& parent) {
  GameObject& panel = PopupPanel(parent, "DailyRewards", UIStates::DailyRewards);
  // Switched off before the card is filled, so the rest is composed and wired while the panel is
  // inactive.
  panel.SetActive(false);
  GameObject& card = Element(panel.transform(), "Card", {0.f, 0.f}, {980.f, 1500.f});
  card.AddComponent<Image>().SetColor(Palette::kCard);
  // LocalizedLabel is given no position or size, so an element around the text carries both.
  GameObject& heading = Element(card.transform(), "Heading", {0.f, 640.f}, {760.f, 140.f});
  LocalizedLabel(heading.transform(), "Title", "DailyRewards.Title", 76, Palette::kGold);
  Button& close =
      CloseButton(card.transform(), "BtnCloseDailyRewards", {400.f, 660.f}, UIStates::DailyRewards);
  panel.GetComponent<UIPanel>()->FirstSelected = &close;  // until a day can be claimed
  GameObject& hint = Element(card.transform(), "HintArea", {0.f, 540.f}, {900.f, 70.f});
  LocalizedLabel(hint.transform(), "Hint", "DailyRewards.Hint", 38);

  GameObject& days = Element(card.transform(), "Days", {0.f, -110.f}, {920.f, 1200.f});
  auto& grid = days.AddComponent<GridLayoutGroup>();
  grid.SetCellSize(kDaySize);
  grid.SetSpacing({30.f, 30.f});
  grid.SetChildAlignment(TextAnchor::UpperCenter);
  grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  // Three columns take 3 x 280 + 2 x 30 = 900 of the 920 width, and three rows take 3 x 380 + 2 x
  // 30 = 1200, the full height; a larger day or a fourth row needs a larger area.
  grid.SetConstraintCount(3);

  auto& rewards = panel.AddComponent<UIRewards>();
  // The template is itself a child of the grid that is set as Parent, so it shares the cell layout
  // with the days.
  rewards.DailyRewardHolders.Template = &DayTemplate(days.transform());
  rewards.DailyRewardHolders.Parent = &days.transform();
  return rewards;
}

}  // namespace vellomar
