#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/alive_token.h"
#include "framework/core/handler.h"
#include "framework/core/property.h"
#include "framework/core/service_provider.h"
#include "framework/core/signal.h"
#include "game/services/ad_placement_container.h"
#include "platform/sdk/ads_sdk.h"

namespace vellomar {

// The game's one door to the ad-mediation SDK: starts it, keeps the rewarded placement loaded
// (retrying failed loads with a back-off in real time) and answers every show request once.
class AdService final : public IService {
 public:
  // The rewarded placement's ad unit id of the running platform, from the build settings.
  static const std::string& Rewarded();
  static const std::vector<std::pair<std::string, PlacementType>>& AllPlacements();
  // Creates the service so the SDK starts even if no screen has asked for it yet.
  static void AutoInit();

  AdService() = default;
  ~AdService() override;
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  Signal<std::string> OnAdLoaded;
  Property<bool> Initialized;

  void Preprocess() override;
  void Postprocess() override {}

  void InitializeService();
  void OnInitializeAds(AdSdkConfiguration sdkConfiguration);

  AdPlacementContainerListerner& GetOrAddAdPlacement(const std::string& placementId, PlacementType type);
  AdPlacementContainerListerner* GetAdPlacement(const std::string& placementId);
  bool IsLoaded(const std::string& placementId) const;
  // The callback is answered at most once: false at once when nothing is loaded or the
  // placement does not exist (yet), later true when the reward is earned or false when the
  // advertisement fails to display; closing it early answers nothing.
  void ShowAd(const std::string& placementId, const Handler<bool>& claimCallback);

  void OnRewardedAdLoadedEvent(std::string adUnitId, AdInfo adInfo);
  void OnRewardedAdLoadFailedEvent(std::string adUnitId, AdErrorInfo errorInfo);
  void OnRewardedAdFailedToDisplayEvent(std::string adUnitId, AdErrorInfo errorInfo, AdInfo adInfo);
  void OnRewardedAdReceivedRewardEvent(std::string adUnitId, AdReward reward, AdInfo adInfo);
  void OnRewardedAdHiddenEvent(std::string adUnitId, AdInfo adInfo);

  // For the containers: runs the container's LoadPlacement after `seconds` of real time.
  void QueueLoad(AdPlacementContainerListerner& container, float seconds);

 private:
  template <class Operation>
  void ForEachContainer(Operation operation) {
    for (auto& [id, container] : _adPlacements) operation(*container);
  }

  std::map<std::string, std::unique_ptr<AdPlacementContainerListerner>> _adPlacements;
  AdsSdk* _sdk = nullptr;
  // Delayed loads hold this weakly, so one that fires after the service is gone does nothing.
  AliveToken<AdService> _alive{*this};
};

}  // namespace vellomar
