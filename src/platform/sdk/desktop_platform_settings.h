#pragma once

#include <string>

#include "framework/core/environment.h"
#include "platform/sdk/in_app_review_sdk.h"
#include "platform/sdk/local_notifications_sdk.h"

namespace vellomar {

// How the desktop stand-ins of the phone's services answer, so a run can play a player who
// refuses notifications or a store whose review dialog fails:
//   VELLOMAR_NOTIFICATIONS  granted (the default) | denied | pending:N (answered, granted, after N frames)
//   VELLOMAR_REVIEW         ok (the default) | fail-request | fail-launch | no-store
// A value outside these is reported with one warning and the default is kept.
struct DesktopPlatformSettings {
  PermissionStatus permission = PermissionStatus::Allowed;
  int permissionFramesPending = 0;
  ReviewErrorCode reviewRequestError = ReviewErrorCode::NoError;
  ReviewErrorCode reviewLaunchError = ReviewErrorCode::NoError;

  static DesktopPlatformSettings FromEnvironment(const EnvironmentLookup& environment = ReadEnvironment);
};

}  // namespace vellomar
