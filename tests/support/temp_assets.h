#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/assets.h"

namespace vellomar::testing_support {

// A throw-away assets folder that becomes the assets root while it lives. Files are kept as
// JSON values keyed by their path under config/ ("rewards/Gem") so a test can break one field.
class TempAssets {
 public:
  TempAssets()
      : _root(std::filesystem::temp_directory_path() /
              ("vellomar_content_" + std::to_string(::getpid()) + "_" + std::to_string(_counter++))),
        _previousRoot(Assets::Root()) {
    std::filesystem::create_directories(_root / "sprites");
  }
  ~TempAssets() {
    Assets::SetRoot(_previousRoot);
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  std::map<std::string, nlohmann::json> Config;
  // Raw text written instead of Config[path] (malformed files).
  std::map<std::string, std::string> RawConfig;

  void AddSprite(const std::string& name) { std::ofstream(_root / "sprites" / (name + ".png")) << "png"; }

  // Writes every file and makes this folder the assets root.
  void Install() {
    for (const auto& [path, value] : Config) Write(path, value.dump(1));
    for (const auto& [path, text] : RawConfig) Write(path, text);
    Assets::SetRoot(_root);
  }

  const std::filesystem::path& Root() const { return _root; }

 private:
  void Write(const std::string& path, const std::string& text) {
    const std::filesystem::path file = _root / "config" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  static inline int _counter = 0;
  std::filesystem::path _root;
  std::filesystem::path _previousRoot;
};

// A grid of 44 empty rows with a few blocks, top row first.
inline nlohmann::json SmallGrid() {
  nlohmann::json rows = nlohmann::json::array();
  for (int row = 0; row < 44; ++row) {
    std::string text(44, '.');
    if (row == 0) text[0] = '#';
    if (row == 5) text.replace(10, 4, "#XHV");
    if (row == 43) text[43] = 'R';
    rows.push_back(text);
  }
  return rows;
}

inline nlohmann::json SmallLevel() {
  return {{"SplitPowerUpConfig", {{"Range", {0, 4}}, {"Speed", 3.5}}},
          {"ThrowBallUpChance", {{"Range", {5, 9}}, {"Speed", 4}}},
          {"Gradient", {{{"Time", 0}, {"Color", "#ff0000"}}, {{"Time", 1}, {"Color", "#0000ff"}}}},
          {"Grid", SmallGrid()}};
}

// The smallest content the loader accepts: one of everything, one world of 25 copies of "L".
inline void WriteMinimalContent(TempAssets& assets) {
  assets.AddSprite("s");
  auto reward = [](const char* type) {
    return nlohmann::json{{"Type", type}, {"Skin", "s"}, {"Quantity", 1}};
  };
  assets.Config["rewards/Ball_A"] = reward("Ball");
  assets.Config["rewards/Paddle_A"] = reward("Paddle");
  assets.Config["rewards/Gem"] = reward("Diamond");
  assets.Config["levels/L"] = SmallLevel();
  assets.Config["worlds/W"] = {{"Levels", nlohmann::json::array()}};
  for (int i = 0; i < 25; ++i) assets.Config["worlds/W"]["Levels"].push_back("L");
  assets.Config["GlobalConfig"] = {{"ShopConfig",
                                    {{"DiamondPage", {"Gem"}},
                                     {"SkinsPage", {"Ball_A"}},
                                     {"RacketPage", {"Paddle_A"}},
                                     {"PowerUpPage", nlohmann::json::array()}}},
                                   {"DailyRewards", {{"DailyRewardsBank", {"Gem"}}}},
                                   {"LuckyWheel", {{"WheelRewards", {"Gem"}}}},
                                   {"WorldConfigs", {"W"}}};
}

}  // namespace vellomar::testing_support
