/*
 * Deals out one randomly chosen reward set on each activation. OnEnable draws the set, and Apply
 * writes its rewards into the gift buttons and its pictures into the images.
 */
#include "game/screens/ui_ad_gift_button_setter.h"

#include "framework/core/check.h"
#include "game/config/reward.h"
#include "game/match/skin_sprite.h"
#include "game/screens/ui_ad_gift_button.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/time/random.h"
#include "platform/ui/image.h"

namespace vellomar {

void UIAdGiftButtonSetter::OnEnable() {
  VM_FAIL_COND_MSG(possibleRewards.empty(),
                   "UIAdGiftButtonSetter on '" + gameObject().name() + "' has no reward set to choose from.");
  // The result is used directly as an index, so the upper bound has to be exclusive: three sets
  // give Range(0, 3) and the indexes 0 to 2.
  const int index = Random::Range(0, static_cast<int>(possibleRewards.size()));
  Apply(possibleRewards[static_cast<size_t>(index)]);
}

void UIAdGiftButtonSetter::Apply(const RewardSettings& settings) {
  for (Image* image : settings.imagesRelatedToReward) {
    if (image != nullptr) image->SetSprite(settings.imagesRelatedToRewardSprite);
  }
  for (const AdGiftConfig& config : settings.configs) {
    if (config.button != nullptr) config.button->Reward = config.reward;
    // A null reward has still replaced the button's old one above; only the pictures are left as
    // they were.
    if (config.reward == nullptr) continue;
    const Sprite picture = FindSkinSprite(scene(), *config.reward);
    for (Image* image : config.setImages) {
      if (image != nullptr) image->SetSprite(picture);
    }
  }
}

void UIAdGiftButtonSetter::RemapReferences(const CloneContext& context) {
  // Covers every set, not just the one shown, because a later activation may draw another.
  for (RewardSettings& settings : possibleRewards) {
    for (Image*& image : settings.imagesRelatedToReward) context.Remap(image);
    for (AdGiftConfig& config : settings.configs) {
      context.Remap(config.button);
      for (Image*& image : config.setImages) context.Remap(image);
    }
  }
}

}  // namespace vellomar
