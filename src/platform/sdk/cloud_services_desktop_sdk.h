#pragma once

#include <filesystem>
#include <memory>

#include "platform/sdk/cloud_services_sdk.h"

namespace vellomar {

// The desktop cloud services: initialisation and the consent check each finish a frame after
// they are asked for (no consent is required on the desktop), and every analytics event is
// appended as one JSON line, {"name":…,"parameters":{…},"time":"<UTC, ISO 8601>"}, to
// analytics.jsonl in the data folder, so a run's events can be read back.
class DesktopCloudServicesSdk final : public CloudServicesSdk {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // Events go to `dataDirectory`/analytics.jsonl; an empty folder keeps them in the log only.
  explicit DesktopCloudServicesSdk(std::filesystem::path dataDirectory);

  std::shared_ptr<const SdkOperation> InitializeAsync() override;
  std::shared_ptr<const SdkRequest<ConsentCheckResult>> CheckForRequiredConsents() override;
  void CustomData(std::string_view eventName, const AnalyticsParameters& parameters) override;

  const std::filesystem::path& file() const { return _file; }
  bool initialized() const { return _initialization && _initialization->isDone(); }

 private:
  std::filesystem::path _file;
  std::shared_ptr<SdkOperation> _initialization;
  bool _writeFailed = false;  // reported once, not on every event
};

}  // namespace vellomar
