#pragma once

#include <cstdint>
#include <string>

#include "game/data/reward_type.h"

namespace vellomar {

// Everything that can be owned, bought or given. The asset name is part of the identity.
class Reward {
 public:
  std::string Name;  // asset name, "Ball_Ruby"

  bool IsCustomId = false;
  const Reward* IdReference = nullptr;  // owned by the configuration that loaded both
  RewardType Type = RewardType::Diamond;
  bool IsRandom = false;
  int Quantity = 0;
  int Min = 0;
  int Max = 0;
  bool IsAdPurchase = false;
  int Cost = 0;
  int DailyLimit = 0;
  std::string Skin;  // sprite name

  // The name hash of the definition reached by following IdReference while IsCustomId is set.
  int32_t ID() const;
  // The definition whose name gives the ID.
  const Reward& IdentitySource() const;
  bool IsLimited() const { return DailyLimit > 0; }
  bool IsBuyable(int diamonds) const { return diamonds >= Cost; }
  // The amount to grant now; a random reward draws anew on every call.
  int GetQuantityBasedOnConfig() const;
  // The amount for the draw `r` (clamped to 0 to 1).
  int QuantityForDraw(float r) const;
};

}  // namespace vellomar
