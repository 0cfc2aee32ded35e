/*
 * Gives each outside service the game uses on the desktop its implementation, and separately adds
 * the scene object that starts them. InstallDesktopServices draws on the command-line options, the
 * environment and the data folder. It runs before the scene is built, and AddServiceStarters runs
 * after, so the starting components find every service already installed.
 */
#include "game/scene/desktop_services.h"

#include <memory>

#include "game/analytics/deep_link_initializer.h"
#include "game/analytics/services_initializer.h"
#include "platform/app/options.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/sdk/cloud_services_desktop_sdk.h"
#include "platform/sdk/deep_link_desktop_sdk.h"
#include "platform/sdk/desktop_platform_settings.h"
#include "platform/sdk/in_app_review_desktop_sdk.h"
#include "platform/sdk/local_notifications_desktop_sdk.h"
#include "platform/sdk/url_opener.h"
#include "platform/sdk/xdg_url_opener.h"
#include "platform/storage/storage.h"

namespace vellomar {

void InstallDesktopServices(const Options& options) {
  // The environment is read once here, so the notification permission and both review errors come
  // from the same reading.
  const DesktopPlatformSettings settings = DesktopPlatformSettings::FromEnvironment();
  CloudServices::Install(std::make_unique<DesktopCloudServicesSdk>(Storage::DataDirectory()));
  LocalNotifications::Install(std::make_unique<DesktopLocalNotificationsSdk>(
      Storage::DataDirectory(), settings.permission, settings.permissionFramesPending));
  InAppReview::Install(
      std::make_unique<DesktopInAppReviewSdk>(settings.reviewRequestError, settings.reviewLaunchError));
  DeepLinks::Install(std::make_unique<DesktopDeepLinkSdk>(options.deeplink));
  // A headless run opens no browser: it records the addresses in the data folder instead.
  if (options.headless) {
    UrlOpener::Install(std::make_unique<RecordingUrlOpener>(Storage::DataDirectory()));
  } else {
    UrlOpener::Install(std::make_unique<XdgUrlOpener>());
  }
}

// Both starters sit on one object and are added in this order, the cloud services before the deep
// link.
void AddServiceStarters(Scene& scene) {
  GameObject& services = scene.CreateObject("Services");
  services.AddComponent<ServicesInitializer>();
  services.AddComponent<DeepLinkInitializer>();
}

}  // namespace vellomar
