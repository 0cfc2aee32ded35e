#include "game/scene/game_start.h"

#include <memory>

#include "framework/core/service_provider.h"
#include "framework/scene/async_manager.h"
#include "game/analytics/analytics_service.h"
#include "game/config/content_check.h"
#include "game/config/global_config.h"
#include "game/config/world_config.h"
#include "game/data/localization_service.h"
#include "game/data/settings_service.h"
#include "game/match/match_service.h"
#include "game/scene/autoplay.h"
#include "game/scene/controller_script_commands.h"
#include "game/scene/desktop_services.h"
#include "game/scene/match_script_commands.h"
#include "game/scene/play_scene.h"
#include "game/scene/save_script_commands.h"
#include "game/scene/url_script_commands.h"
#include "game/screens/ui_settings.h"
#include "game/services/ad_service.h"
#include "game/services/build_config.h"
#include "game/services/notifications_service.h"
#include "platform/app/application.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ads_desktop_sdk.h"
#include "platform/sdk/ads_overlay.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui_states/ui_state_script_commands.h"

namespace vellomar {

std::optional<LoadError> CheckGameContent() {
  if (auto broken = CheckContent()) return broken;
  const LoadResult<BuildConfig> build = BuildConfig::LoadFromAssets();
  if (!build) return build.error;
  return std::nullopt;
}

std::optional<std::string> CheckStartLevel(const std::optional<LevelNumber>& level) {
  if (!level) return std::nullopt;
  const GlobalConfig* config = GlobalConfig::Load();
  const std::string asked = "level " + std::to_string(level->world) + "-" + std::to_string(level->level);
  if (config == nullptr) return asked + " can't be looked up: the game configuration did not load";
  const auto& worlds = config->WorldConfigs;
  const int worldCount = static_cast<int>(worlds.size());
  if (level->world > worldCount)
    return asked + " does not exist: the game has worlds 1 to " + std::to_string(worldCount);
  const WorldConfig* world = worlds[static_cast<size_t>(level->world - 1)];
  const int levelCount = world != nullptr ? static_cast<int>(world->Levels.size()) : 0;
  if (level->level > levelCount) {
    return asked + " does not exist: world " + std::to_string(level->world) + " has levels 1 to " +
           std::to_string(levelCount);
  }
  return std::nullopt;
}

bool StartLevel(const LevelNumber& level) {
  return ServiceProvider::GetService<MatchService>()->LoadMatch(level.world - 1, level.level - 1);
}

PlayScene BuildGameScene(Application& application) {
  // The awaitable waits' manager exists before anything of the first scene.
  AsyncManager::Initialize();
  // Rewarded advertisements come from the desktop stand-in, installed before the scene: the
  // match service, requested while the scene is built, keeps the advertisement service's SDK.
  // The other outside services' stand-ins go in place with it.
  Ads::Install(std::make_unique<DesktopAdsSdk>(DesktopAdsSettings::FromAssets()));
  InstallDesktopServices(application.options());
  const PlayScene play = BuildPlayScene(application.scene(), application.atlas());
  AddServiceStarters(application.scene());
  // Its overlay goes last on the canvas, drawn over everything.
  application.scene()
      .CreateObjectWith<RectTransform>("AdsOverlay", &play.canvas->gameObject().transform())
      .AddComponent<AdsOverlay>();
  // Once the first scene is there, the services that start outside SDKs are asked for once.
  AdService::AutoInit();
  AnalyticsService::AutoInitialize();
  NotificationsService::AutoInitialize();
  LocalizationService::AutoInitialize();
  // The player's sound setting holds from the first frame, not only once the settings open.
  UISettings::ApplyVolume(AudioSystem::Of(application.scene()).mixer(),
                          ServiceProvider::GetService<SettingsService>()->CurrentSettings);

  // The bot, on an object of its own: it stays awake while the screens come and go.
  if (application.options().autoplay) {
    application.scene().CreateObject("Autoplay").AddComponent<Autoplay>().EveryLevelInTurn =
        application.options().everyLevel;
  }

  // The splash opens the menu; a level asked for on the command line takes the screen from it
  // at once, which ends its wait.
  if (const auto& level = application.options().level) StartLevel(*level);
  return play;
}

void RegisterGameScriptCommands(ScriptDriver& driver) {
  RegisterUIStateScriptCommands(driver);
  RegisterMatchScriptCommands(driver);
  RegisterUrlScriptCommands(driver);
  RegisterControllerScriptCommands(driver);
  RegisterSaveScriptCommands(driver);
}

}  // namespace vellomar
