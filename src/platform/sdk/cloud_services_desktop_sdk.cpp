/*
 * Hands out operations that complete by themselves a frame later, and turns each event into one
 * line of JSON for the file or, without one, the log. CustomData does not wait for initialisation.
 */
#include "platform/sdk/cloud_services_desktop_sdk.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/core/log.h"
#include "platform/time/clock.h"

namespace vellomar {

namespace {

std::string IsoUtcNow() {
  const DateTime now = ToDateTime(Clock::UtcNow());
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  return text;
}

}  // namespace

DesktopCloudServicesSdk::DesktopCloudServicesSdk(std::filesystem::path dataDirectory)
    : _file(dataDirectory.empty() ? std::filesystem::path{} : dataDirectory / kFileName) {}

std::shared_ptr<const SdkOperation> DesktopCloudServicesSdk::InitializeAsync() {
  // Repeated calls share the first operation, so initialisation runs once.
  if (!_initialization) {
    _initialization = std::make_shared<SdkOperation>();
    _initialization->CompleteAfterFrames(1);
  }
  return _initialization;
}

std::shared_ptr<const SdkRequest<ConsentCheckResult>> DesktopCloudServicesSdk::CheckForRequiredConsents() {
  auto request = std::make_shared<SdkRequest<ConsentCheckResult>>();
  // The result keeps its defaults, no error and no identifiers, which means nothing to consent to.
  request->CompleteAfterFrames(1);
  return request;
}

void DesktopCloudServicesSdk::CustomData(std::string_view eventName, const AnalyticsParameters& parameters) {
  nlohmann::json line{{"name", eventName}, {"parameters", nlohmann::json::object()}, {"time", IsoUtcNow()}};
  for (const auto& [name, value] : parameters) line["parameters"][name] = value;
  // Replacement of invalid UTF-8 keeps a strange event name from making the whole file unreadable.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (_file.empty()) {
    Log::Info("Analytics event " + text);
    return;
  }
  std::ofstream out(_file, std::ios::app | std::ios::binary);
  out << text << '\n';
  // Flushed before the test because a buffered write may fail only here; a failed open shows in
  // the same test.
  out.flush();
  if (!out && !_writeFailed) {
    _writeFailed = true;
    Log::Error("Analytics events could not be written to " + _file.string());
  }
}

}  // namespace vellomar
