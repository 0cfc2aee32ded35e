/*
 * Keeps the program's one ad SDK in a function-local static that starts as the inert one;
 * installing null puts an inert one back, so Sdk has an object to return.
 */
#include "platform/sdk/ads_sdk.h"

namespace vellomar {

namespace {

class InertAdsSdk final : public AdsSdk {
 public:
  void SetSdkKey(const std::string&) override {}
  void InitializeSdk() override {}
  void LoadRewardedAd(const std::string&) override {}
  void ShowRewardedAd(const std::string&) override {}
};

std::unique_ptr<AdsSdk>& Slot() {
  static std::unique_ptr<AdsSdk> sdk = std::make_unique<InertAdsSdk>();
  return sdk;
}

}  // namespace

AdsSdk& Ads::Sdk() { return *Slot(); }

void Ads::Install(std::unique_ptr<AdsSdk> sdk) {
  Slot() = sdk ? std::move(sdk) : std::make_unique<InertAdsSdk>();
}

}  // namespace vellomar
