#pragma once

// What the content targets share: the shipped assets as the root, worlds made small (every
// level slot the shipped first level) so a configuration that loads costs one level, not 75,
// and the check of what a loaded configuration must hold.
#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/core/log.h"
#include "game/config/global_config_loader.h"
#include "platform/assets/assets.h"

namespace vellomar::fuzzing {

inline std::string SmallWorld() {
  std::string levels;
  for (int i = 0; i < GlobalConfigLoader::LEVELS_PER_WORLD; ++i)
    levels += (i == 0 ? "\"" : ", \"") + std::string("W1_L01\"");
  return "{\"Levels\": [" + levels + "]}";
}

// The shipped rewards on every page, `extraReward` on the power-up page (which takes any
// type), and the worlds named.
inline std::string GlobalConfigText(const std::string& extraReward, const std::string& world) {
  return R"({"ShopConfig": {"DiamondPage": ["Diamonds_AdSmall"], "SkinsPage": ["Ball_Classic"],
             "RacketPage": ["Paddle_Classic"], "PowerUpPage": [")" +
         extraReward + R"("]},
             "DailyRewards": {"DailyRewardsBank": ["Daily_1"]},
             "LuckyWheel": {"WheelRewards": ["Wheel_Diamonds10"]},
             "WorldConfigs": [")" +
         world + R"("]})";
}

inline void SetUp() {
  Log::SetEchoToStderr(false);
  Assets::SetRoot(VELLOMAR_SOURCE_ASSETS);
}

inline void CheckPage(const RewardsDatabase& page) {
  for (const Reward* reward : page.Rewards) {
    if (reward == nullptr || reward->Quantity < 0 || reward->Cost < 0) std::abort();
    if (reward->IsRandom && (reward->Min < 0 || reward->Min > reward->Max)) std::abort();
    // Following IdReference ends: the loader refuses circles.
    (void)reward->ID();
  }
}

// Either a configuration that is whole or an error that names a file of config/; never both.
inline void Check(const LoadResult<GlobalConfig>& loaded) {
  if (loaded.value == nullptr) {
    if (!loaded.error || !loaded.error->file.starts_with("assets/config/")) std::abort();
    return;
  }
  if (loaded.error) std::abort();
  const GlobalConfig& config = *loaded.value;
  for (const RewardsDatabase* page : {&config.ShopConfig.DiamondPage, &config.ShopConfig.SkinsPage,
                                      &config.ShopConfig.RacketPage, &config.ShopConfig.PowerUpPage,
                                      &config.DailyRewards.DailyRewardsBank, &config.LuckyWheel.WheelRewards})
    CheckPage(*page);
  if (config.WorldConfigs.empty()) std::abort();
  for (const WorldConfig* world : config.WorldConfigs) {
    if (world->Levels.size() != static_cast<std::size_t>(GlobalConfigLoader::LEVELS_PER_WORLD)) std::abort();
    for (const LevelAsset* level : world->Levels)
      if (level == nullptr || !level->Level().GradientTexture) std::abort();
  }
}

}  // namespace vellomar::fuzzing
