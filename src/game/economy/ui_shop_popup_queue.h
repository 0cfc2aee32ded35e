#pragma once

#include <cstddef>
#include <deque>
#include <optional>

namespace vellomar {

class Reward;

// One purchase confirmation: the item and the amount granted.
struct ShopPopupConfig {
  const ::vellomar::Reward* Reward = nullptr;
  int Amount = 0;
};

// The confirmations waiting for the shop popup, first in first out, kept for the whole run:
// the store adds one per completed purchase, the popup takes them one by one.
class UIShopPopupQueue {
 public:
  static void SetNext(const ShopPopupConfig& config) { Pending().push_back(config); }
  static std::optional<ShopPopupConfig> TakeNext();
  static bool Empty() { return Pending().empty(); }
  static int Count() { return static_cast<int>(Pending().size()); }
  static void Clear() { Pending().clear(); }

 private:
  static std::deque<ShopPopupConfig>& Pending();
};

}  // namespace vellomar
