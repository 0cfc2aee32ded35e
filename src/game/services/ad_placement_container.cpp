/*
 * Runs the cycle of one rewarded placement: load, show, answer the requester, load again. A failed
 * load is retried through the service after a growing delay, and a successful one is announced
 * through the service's OnAdLoaded.
 */
#include "game/services/ad_placement_container.h"

#include <algorithm>
#include <cmath>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "game/services/ad_service.h"
#include "platform/sdk/ads_sdk.h"

namespace vellomar {

void AdPlacementContainerListerner::LoadPlacement() {
  // Cleared before the request, so a show that comes in before the load event is answered with
  // false.
  _isLoaded = false;
  Log::Info("Request " + _placementId + " to load");
  Ads::Sdk().LoadRewardedAd(_placementId);
}

void AdPlacementContainerListerner::OnAdPlacementLoaded(const std::string& placementId) {
  if (placementId != _placementId) return;
  Log::Info("OnAdPlacementLoaded: " + _placementId + " " + std::string(PlacementTypeName(PlacementType)));
  _retryAttempt = 0;
  _isLoaded = true;
  _service.OnAdLoaded.Invoke(_placementId);
  ResolvePendingShow();
}

void AdPlacementContainerListerner::OnAdLoadFailed(const std::string& placementId) {
  if (placementId != _placementId) return;
  _retryAttempt += 1;
  // The wait in seconds doubles with each failure in a row: 2, 4, 8, 16, 32, then 64 from the
  // sixth on. A successful load resets the count.
  const float delay = std::pow(2.f, static_cast<float>(std::min(6, _retryAttempt)));
  _service.QueueLoad(*this, delay);
}

void AdPlacementContainerListerner::Show(const Handler<bool>& claimCallback) {
  VM_WARN_FAIL_COND_MSG(
      !claimCallback, "AdPlacementContainerListerner: " + _placementId + " show called with null callback.");
  _claimCallback = claimCallback;
  ResolvePendingShow();
}

void AdPlacementContainerListerner::ResolvePendingShow() {
  if (!_claimCallback) return;
  if (!_isLoaded) {
    // The requester hears false now rather than waiting for the load requested next.
    Answer(false);
    LoadPlacement();
    return;
  }
  Ads::Sdk().ShowRewardedAd(_placementId);
}

void AdPlacementContainerListerner::OnAdPlacementRewarded(const std::string& placementId) {
  if (placementId != _placementId) return;
  Log::Info("OnAdPlacementRewarded: " + _placementId);
  Answer(true);
  LoadPlacement();
}

void AdPlacementContainerListerner::OnAdDisplayFailed(const std::string& placementId) {
  if (placementId != _placementId) return;
  Log::Info("OnAdDisplayFailed: " + _placementId);
  Answer(false);
  LoadPlacement();
}

void AdPlacementContainerListerner::Answer(bool success) {
  if (!_claimCallback) return;
  // Called through a local copy, since the member is emptied first; a second event for the same
  // show then finds no callback and returns.
  const Handler<bool> callback = _claimCallback;
  _claimCallback = Handler<bool>();
  callback(success);
}

}  // namespace vellomar
