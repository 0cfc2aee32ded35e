#pragma once

#include <string>

#include "framework/core/signal.h"
#include "platform/sdk/sdk_slot.h"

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

// An SDK that never initialises, so the game simply has no advertisements.
class InertAdsSdk final : public AdsSdk {
 public:
  void SetSdkKey(const std::string&) override {}
  void InitializeSdk() override {}
  void LoadRewardedAd(const std::string&) override {}
  void ShowRewardedAd(const std::string&) override {}
};

// The SDK the running program uses; the inert one until another is installed.
class Ads : public SdkSlot<AdsSdk, InertAdsSdk> {};

}  // namespace vellomar
