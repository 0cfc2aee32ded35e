#include "platform/sdk/desktop_platform_settings.h"

#include "framework/core/log.h"
#include "framework/core/parse_number.h"

namespace vellomar {

namespace {

constexpr int kMaximumFramesPending = 100000;

void Refuse(const char* variable, const std::string& value, const char* expected) {
  Log::Warning(std::string(variable) + " wants " + expected + "; \"" + value + "\" is ignored.");
}

}  // namespace

DesktopPlatformSettings DesktopPlatformSettings::FromEnvironment(const EnvironmentLookup& environment) {
  DesktopPlatformSettings settings;
  if (const auto value = environment("VELLOMAR_NOTIFICATIONS"); value && !value->empty()) {
    const std::string_view text = *value;
    if (text == "granted") {
      settings.permission = PermissionStatus::Allowed;
    } else if (text == "denied") {
      settings.permission = PermissionStatus::Denied;
    } else if (const auto frames = text.starts_with("pending:")
                                       ? ParseNumber<int>(text.substr(8), 1, kMaximumFramesPending)
                                       : std::nullopt) {
      // "pending:30" arrives here with 30: the prefix is eight characters long, and testing for it
      // first keeps substr(8) from throwing on a shorter text.
      settings.permission = PermissionStatus::Allowed;
      settings.permissionFramesPending = *frames;
    } else {
      Refuse("VELLOMAR_NOTIFICATIONS", *value, "granted, denied or pending:N (N frames, 1 to 100000)");
    }
  }
  if (const auto value = environment("VELLOMAR_REVIEW"); value && !value->empty()) {
    if (*value == "ok") {
    } else if (*value == "fail-request") {
      settings.reviewRequestError = ReviewErrorCode::ErrorRequestingFlow;
    } else if (*value == "fail-launch") {
      settings.reviewLaunchError = ReviewErrorCode::ErrorLaunchingFlow;
    } else if (*value == "no-store") {
      // A missing store shows up at the request step, so the launch error stays at its default.
      settings.reviewRequestError = ReviewErrorCode::StoreNotFound;
    } else {
      Refuse("VELLOMAR_REVIEW", *value, "ok, fail-request, fail-launch or no-store");
    }
  }
  return settings;
}

}  // namespace vellomar
