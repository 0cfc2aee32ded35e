/*
 * Checks how the permission and review settings are derived from environment variables. A table
 * pairs a set of variables with the settings and the number of warnings it must give, and From
 * hands the set over as a lookup function, so the process's own environment plays no part.
 */
#include "platform/sdk/desktop_platform_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/core/log.h"

namespace vellomar {
namespace {

DesktopPlatformSettings From(std::map<std::string, std::string> variables) {
  return DesktopPlatformSettings::FromEnvironment(
      [variables](const char* name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        // An absent name is reported as nullopt, which keeps it distinct from a variable set to an
        // empty text.
        if (found == variables.end()) return std::nullopt;
        return found->second;
      });
}

TEST(DesktopPlatformSettings, TheEnvironmentChoosesThePermissionAndTheReviewOutcome) {
  struct Case {
    std::map<std::string, std::string> variables;
    PermissionStatus permission;
    int framesPending;
    ReviewErrorCode requestError;
    ReviewErrorCode launchError;
    int warnings;
  };
  using P = PermissionStatus;
  using R = ReviewErrorCode;
  // pending:0 and maybe give the same settings as no variable at all; just the one warning tells
  // them apart.
  const Case cases[] = {
      {{}, P::Allowed, 0, R::NoError, R::NoError, 0},
      {{{"VELLOMAR_NOTIFICATIONS", "denied"}}, P::Denied, 0, R::NoError, R::NoError, 0},
      {{{"VELLOMAR_NOTIFICATIONS", "pending:30"}}, P::Allowed, 30, R::NoError, R::NoError, 0},
      {{{"VELLOMAR_NOTIFICATIONS", "pending:0"}}, P::Allowed, 0, R::NoError, R::NoError, 1},
      {{{"VELLOMAR_NOTIFICATIONS", "maybe"}}, P::Allowed, 0, R::NoError, R::NoError, 1},
      {{{"VELLOMAR_REVIEW", "fail-request"}}, P::Allowed, 0, R::ErrorRequestingFlow, R::NoError, 0},
      {{{"VELLOMAR_REVIEW", "fail-launch"}}, P::Allowed, 0, R::NoError, R::ErrorLaunchingFlow, 0},
      {{{"VELLOMAR_REVIEW", "no-store"}}, P::Allowed, 0, R::StoreNotFound, R::NoError, 0},
      {{{"VELLOMAR_REVIEW", "FAIL"}}, P::Allowed, 0, R::NoError, R::NoError, 1},
  };
  for (const Case& c : cases) {
    // The capture has to be in place before From runs, or the warning raised while parsing would
    // be missed.
    LogCapture log;
    const DesktopPlatformSettings settings = From(c.variables);
    EXPECT_EQ(settings.permission, c.permission);
    EXPECT_EQ(settings.permissionFramesPending, c.framesPending);
    EXPECT_EQ(settings.reviewRequestError, c.requestError);
    EXPECT_EQ(settings.reviewLaunchError, c.launchError);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
  }
}

}  // namespace
}  // namespace vellomar
