#pragma once

#include <memory>
#include <string>

#include "framework/core/signal.h"

namespace vellomar {

// What the ad-mediation SDK reports with its events. The game reads only the ad unit id.
struct AdSdkConfiguration {};
struct AdInfo {
  std::string AdUnitIdentifier;
};
struct AdErrorInfo {
  int Code = 0;
  std::string Message;
};
struct AdReward {
  std::string Label;
  int Amount = 0;
};

// The ad-mediation SDK as the game sees it: a key, initialisation, loading and showing rewarded
// advertisements by ad unit id, and its events, raised on the main thread.
class AdsSdk {
 public:
  virtual ~AdsSdk() = default;

  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void InitializeSdk() = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

  Signal<AdSdkConfiguration> OnSdkInitializedEvent;
  Signal<std::string, AdInfo> OnRewardedAdLoadedEvent;
  Signal<std::string, AdErrorInfo> OnRewardedAdLoadFailedEvent;
  Signal<std::string, AdErrorInfo, AdInfo> OnRewardedAdFailedToDisplayEvent;
  Signal<std::string, AdReward, AdInfo> OnRewardedAdReceivedRewardEvent;
  Signal<std::string, AdInfo> OnRewardedAdHiddenEvent;
};

// The SDK the running program uses. Until one is installed it is one that never initialises,
// so the game simply has no advertisements.
class Ads {
 public:
  static AdsSdk& Sdk();
  // Replaces the SDK; the previous one is destroyed. None puts the inert one back.
  static void Install(std::unique_ptr<AdsSdk> sdk);
};

}  // namespace vellomar
