#pragma once

#include <string>
#include <vector>

#include "platform/sdk/ads_sdk.h"

namespace vellomar {

// An ad SDK whose events a test raises by hand; it records what the game asked of it.
class ScriptedAdsSdk final : public AdsSdk {
 public:
  void SetSdkKey(const std::string& key) override { Key = key; }
  void InitializeSdk() override { ++InitializeCalls; }
  void LoadRewardedAd(const std::string& adUnitId) override { LoadRequests.push_back(adUnitId); }
  void ShowRewardedAd(const std::string& adUnitId) override { ShowRequests.push_back(adUnitId); }

  void ReportInitialized() { OnSdkInitializedEvent.Invoke(AdSdkConfiguration{}); }
  void ReportLoaded(const std::string& id) { OnRewardedAdLoadedEvent.Invoke(id, AdInfo{id}); }
  void ReportLoadFailed(const std::string& id) {
    OnRewardedAdLoadFailedEvent.Invoke(id, AdErrorInfo{204, "no fill"});
  }
  void ReportDisplayFailed(const std::string& id) {
    OnRewardedAdFailedToDisplayEvent.Invoke(id, AdErrorInfo{-1, "display failed"}, AdInfo{id});
  }
  void ReportRewarded(const std::string& id) {
    OnRewardedAdReceivedRewardEvent.Invoke(id, AdReward{"coins", 1}, AdInfo{id});
  }
  void ReportHidden(const std::string& id) { OnRewardedAdHiddenEvent.Invoke(id, AdInfo{id}); }
  // A watched advertisement as a real SDK reports it: the reward, then the close.
  void ReportWatched(const std::string& id) {
    ReportRewarded(id);
    ReportHidden(id);
  }

  std::string Key;
  int InitializeCalls = 0;
  std::vector<std::string> LoadRequests;
  std::vector<std::string> ShowRequests;
};

}  // namespace vellomar
