#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/config/rewards_database.h"
#include "game/config/world_config.h"
#include "platform/assets/load_error.h"

namespace vellomar {

struct ShopConfig {
  RewardsDatabase DiamondPage;
  RewardsDatabase SkinsPage;
  RewardsDatabase RacketPage;
  RewardsDatabase PowerUpPage;
};

struct DailyRewards {
  RewardsDatabase DailyRewardsBank;
};

struct LuckyWheel {
  RewardsDatabase WheelRewards;
};

// The top-level configuration: shop pages, daily rewards, wheel slots and worlds. It owns every
// reward, world and level asset it names; consumers hold plain pointers into it.
class GlobalConfig {
 public:
  static constexpr std::string_view GlobalConfigPath = "GlobalConfig";

  ::vellomar::ShopConfig ShopConfig;
  ::vellomar::DailyRewards DailyRewards;
  ::vellomar::LuckyWheel LuckyWheel;
  std::vector<const WorldConfig*> WorldConfigs;

  // The shared configuration, read from the assets on the first call; none when the content is
  // broken (the error is logged once and kept in LoadFailure).
  static const GlobalConfig* Load();
  static const std::optional<LoadError>& LoadFailure();
  // Puts a configuration in place of the loaded one (tests, tools); none forgets it, so the
  // next Load reads the files again.
  static void Install(std::unique_ptr<const GlobalConfig> config);

  // Ownership of the assets the configuration names.
  Reward& Own(std::unique_ptr<Reward> reward);
  LevelAsset& Own(std::unique_ptr<LevelAsset> level);
  WorldConfig& Own(std::unique_ptr<WorldConfig> world);

 private:
  std::vector<std::unique_ptr<Reward>> _rewards;
  std::vector<std::unique_ptr<LevelAsset>> _levels;
  std::vector<std::unique_ptr<WorldConfig>> _worlds;
};

}  // namespace vellomar
