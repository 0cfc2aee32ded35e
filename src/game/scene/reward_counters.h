#pragma once

#include "framework/core/vec.h"

namespace vellomar {

class Transform;
class UIDiamondCounter;
class UIStarCounter;

// A pill with the diamond icon, the balance and a "+" button to the shop's diamonds
// ("BtnDiamondShop"), centred at `position` of `parent`.
UIDiamondCounter& BuildDiamondCounter(Transform& parent, Vec2 position);
// A pill with a star and the stars won, centred at `position` of `parent`.
UIStarCounter& BuildStarCounter(Transform& parent, Vec2 position);

}  // namespace vellomar
