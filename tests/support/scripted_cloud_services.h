/*
 * Lets a test act as the cloud backend: the two async calls return const views of request objects
 * that the test holds in mutable form, so what the test finishes here is what the caller sees. The
 * call counters and the event list are plain public state to assert on.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/cloud_services_sdk.h"

namespace vellomar {

// Cloud services whose initialisation and consent check a test finishes by hand; every
// analytics event is recorded.
class ScriptedCloudServices final : public CloudServicesSdk {
 public:
  struct Event {
    std::string name;
    AnalyticsParameters parameters;
    bool operator==(const Event&) const = default;
  };

  std::shared_ptr<const SdkOperation> InitializeAsync() override {
    ++InitializeCalls;
    return Initialization;
  }
  std::shared_ptr<const SdkRequest<ConsentCheckResult>> CheckForRequiredConsents() override {
    ++ConsentChecks;
    return Consent;
  }
  void CustomData(std::string_view eventName, const AnalyticsParameters& parameters) override {
    // The name is copied because a string_view need not outlive the call.
    Events.push_back(Event{std::string(eventName), parameters});
  }

  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const Event& event : Events) names.push_back(event.name);
    return names;
  }

  // Created with the object, so repeated calls share one request.
  std::shared_ptr<SdkOperation> Initialization = std::make_shared<SdkOperation>();
  std::shared_ptr<SdkRequest<ConsentCheckResult>> Consent =
      std::make_shared<SdkRequest<ConsentCheckResult>>();
  int InitializeCalls = 0;
  int ConsentChecks = 0;
  std::vector<Event> Events;
};

}  // namespace vellomar
