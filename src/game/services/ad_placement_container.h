#pragma once

#include <string>

#include "framework/core/handler.h"
#include "game/services/ad_placement_type.h"

namespace vellomar {

class AdService;

// Keeps one placement loaded and holds the one requester waiting for the outcome of a show.
// The event operations ignore ids other than the container's own.
class AdPlacementContainerListerner {
 public:
  AdPlacementContainerListerner(std::string placementId, ::vellomar::PlacementType type, AdService& service)
      : PlacementType(type), _placementId(std::move(placementId)), _service(service) {}
  AdPlacementContainerListerner(const AdPlacementContainerListerner&) = delete;
  AdPlacementContainerListerner& operator=(const AdPlacementContainerListerner&) = delete;

  const ::vellomar::PlacementType PlacementType;

  // True while an advertisement is loaded, also while it is being shown.
  bool IsLoaded() const { return _isLoaded; }
  const std::string& PlacementId() const { return _placementId; }
  int RetryAttempt() const { return _retryAttempt; }
  bool HasPendingCallback() const { return static_cast<bool>(_claimCallback); }

  // Replaces any pending callback (the replaced one is never called).
  void Show(const Handler<bool>& claimCallback);
  void ResolvePendingShow();
  void LoadPlacement();

  void OnAdPlacementLoaded(const std::string& placementId);
  void OnAdLoadFailed(const std::string& placementId);
  void OnAdDisplayFailed(const std::string& placementId);
  void OnAdPlacementRewarded(const std::string& placementId);

 private:
  // Clears the pending callback before calling it, so a callback that shows again keeps its new request.
  void Answer(bool success);

  std::string _placementId;
  AdService& _service;
  bool _isLoaded = false;
  int32_t _retryAttempt = 0;
  Handler<bool> _claimCallback;
};

}  // namespace vellomar
