/*
 * Holds the queue in a function-local static built on first use; taking copies the front out
 * before popping it, and an empty queue gives nullopt.
 */
#include "game/economy/ui_shop_popup_queue.h"

namespace vellomar {

std::deque<ShopPopupConfig>& UIShopPopupQueue::Pending() {
  static std::deque<ShopPopupConfig> _pendingPopups;
  return _pendingPopups;
}

std::optional<ShopPopupConfig> UIShopPopupQueue::TakeNext() {
  std::deque<ShopPopupConfig>& pending = Pending();
  if (pending.empty()) return std::nullopt;
  ShopPopupConfig next = pending.front();
  pending.pop_front();
  return next;
}

}  // namespace vellomar
