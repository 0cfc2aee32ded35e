#include "game/scene/game_start.h"

#include "framework/scene/async_manager.h"
#include "game/analytics/analytics_service.h"
#include "game/config/content_check.h"
#include "game/data/localization_service.h"
#include "game/scene/demo_canvas.h"
#include "game/scene/demo_scene.h"
#include "game/scene/desktop_services.h"
#include "game/services/ad_service.h"
#include "game/services/build_config.h"
#include "game/services/notifications_service.h"
#include "platform/app/application.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ads_desktop_sdk.h"
#include "platform/sdk/ads_overlay.h"
#include "ui_states/ui_state_script_commands.h"

namespace vellomar {

std::optional<LoadError> CheckGameContent() {
  if (auto broken = CheckContent()) return broken;
  const LoadResult<BuildConfig> build = BuildConfig::LoadFromAssets();
  if (!build) return build.error;
  return std::nullopt;
}

void BuildGameScene(Application& application) {
  // The awaitable waits' manager exists before anything of the first scene.
  AsyncManager::Initialize();
  BuildDemoScene(application.scene(), application.atlas());
  BuildDemoCanvas(application.scene());
  InstallDesktopServices(application.options());
  AddServiceStarters(application.scene());
  // Rewarded advertisements come from the desktop stand-in, shown over the canvas.
  if (GameObject* canvas = application.scene().Find("Canvas", true)) {
    AdsOverlay::Install(application.scene(), canvas->transform(), DesktopAdsSettings::FromAssets());
  }
  // Once the first scene is there, the services that start outside SDKs are asked for once.
  AdService::AutoInit();
  AnalyticsService::AutoInitialize();
  NotificationsService::AutoInitialize();
  LocalizationService::AutoInitialize();
}

void RegisterGameScriptCommands(ScriptDriver& driver) { RegisterUIStateScriptCommands(driver); }

}  // namespace vellomar
