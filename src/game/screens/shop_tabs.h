#pragma once

namespace vellomar {

// The shop's pages, in the order of their tab buttons.
enum class ShopTabs : int { DIAMONDS = 0, SKINS = 1, RACKET = 2, POWERUP = 3 };

}  // namespace vellomar
