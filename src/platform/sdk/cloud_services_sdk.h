#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/sdk_operation.h"
#include "platform/sdk/sdk_slot.h"

namespace vellomar {

// The parameters of an analytics event, by name.
using AnalyticsParameters = std::map<std::string, int32_t, std::less<>>;

// What the analytics consent check yields: the consents the player must give, or why the check
// could not be made (a consent-check error is the SDK's own; anything else is unexpected).
struct ConsentCheckResult {
  enum class Error { None, ConsentCheck, Other };
  Error error = Error::None;
  std::string message;
  std::vector<std::string> consentIdentifiers;
};

// The cloud-services SDK with its analytics service: initialised once, then a consent check,
// then custom events. Events recorded before initialisation has finished are accepted too.
class CloudServicesSdk {
 public:
  virtual ~CloudServicesSdk() = default;

  virtual std::shared_ptr<const SdkOperation> InitializeAsync() = 0;
  virtual std::shared_ptr<const SdkRequest<ConsentCheckResult>> CheckForRequiredConsents() = 0;
  virtual void CustomData(std::string_view eventName, const AnalyticsParameters& parameters) = 0;
};

// Services that start at once and drop every event: the program before a real one is installed.
class InertCloudServicesSdk final : public CloudServicesSdk {
 public:
  std::shared_ptr<const SdkOperation> InitializeAsync() override;
  std::shared_ptr<const SdkRequest<ConsentCheckResult>> CheckForRequiredConsents() override;
  void CustomData(std::string_view, const AnalyticsParameters&) override {}
};

class CloudServices : public SdkSlot<CloudServicesSdk, InertCloudServicesSdk> {};

}  // namespace vellomar
