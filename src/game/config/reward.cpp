/*
 * Resolves which definition names a reward and turns its quantity settings into an amount, with
 * the random draw kept apart from the arithmetic on it.
 */
#include "game/config/reward.h"

#include <algorithm>

#include "framework/core/name_hash.h"
#include "platform/time/random.h"

namespace vellomar {

namespace {

// Loaded content has no circular chains; this only keeps a hand-made one from hanging.
constexpr int kMaxChainLength = 64;

}  // namespace

const Reward& Reward::IdentitySource() const {
  const Reward* current = this;
  for (int step = 0; step < kMaxChainLength && current->IsCustomId && current->IdReference != nullptr;
       ++step) {
    current = current->IdReference;
  }
  return *current;
}

int32_t Reward::ID() const { return NameHash(IdentitySource().Name); }

int Reward::GetQuantityBasedOnConfig() const {
  if (!IsRandom) return Quantity;
  return QuantityForDraw(Random::Value());
}

int Reward::QuantityForDraw(float r) const {
  if (!IsRandom) return Quantity;
  const float clamped = std::clamp(r, 0.f, 1.f);
  // The cast below truncates: Min 2, Max 5 and a draw of 0.5 give 3.5, so 3 is granted; a draw of
  // 1 gives 5.
  const float amount = static_cast<float>(Min) + static_cast<float>(Max - Min) * clamped;
  return static_cast<int>(amount);
}

}  // namespace vellomar
