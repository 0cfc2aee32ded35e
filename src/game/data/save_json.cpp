#include "game/data/save_json.h"

#include <map>
#include <nlohmann/json.hpp>

#include "game/data/save_field_path.h"

namespace vellomar {
namespace {

using Json = nlohmann::ordered_json;

template <class Map>
std::map<typename Map::key_type, typename Map::mapped_type> Sorted(const Map& map) {
  return {map.begin(), map.end()};
}

Json Worlds(const PlayerGameData& save) {
  Json worlds = Json::array();
  for (const auto& [world, data] : Sorted(save.worldprogression())) {
    Json levels = Json::array();
    for (const auto& [level, result] : Sorted(data.levelresult()))
      levels.push_back(Json{{"LevelIndex0", level}, {"Result", ResultSchemaName(result)}});
    worlds.push_back(Json{{"WorldIndex0", world}, {"LevelResult", std::move(levels)}});
  }
  return worlds;
}

Json Store(const PlayerGameData& save) {
  if (!save.has_storedata()) return nullptr;
  Json purchases = Json::array();
  for (const auto& [item, data] : Sorted(save.storedata().purchasedata())) {
    purchases.push_back(Json{{"ItemId", item},
                             {"LastPurchaseDay", data.lastpurchaseday()},
                             {"NumberOfTimes", data.numberoftimes()}});
  }
  return Json{{"PurchaseData", std::move(purchases)}};
}

}  // namespace

std::string SaveToJson(const PlayerGameData& save, int indent) {
  Json json{
      {"Diamonds", save.diamonds()},
      {"PowerUpMultipleQuantity", save.powerupmultiplequantity()},
      {"PowerUpInstantQuantity", save.powerupinstantquantity()},
      {"LuckyWheelSpins", save.luckywheelspins()},
      {"LastRewardTime", save.lastrewardtime()},
      {"LuckyWheelResetTime", save.luckywheelresettime()},
      {"DaysLogged", save.dayslogged()},
      {"LastDailyBonusDisplayTimestamp", save.lastdailybonusdisplaytimestamp()},
      {"UnlockedIds", Json(std::vector<int32_t>(save.unlockedids().begin(), save.unlockedids().end()))},
      {"EquippedBallSkin", save.equippedballskin()},
      {"EquippedPaddleSkin", save.equippedpaddleskin()},
      {"WorldProgression", Worlds(save)},
      {"StoreData", Store(save)},
      {"TutorialIds", Json(std::vector<int32_t>(save.tutorialids().begin(), save.tutorialids().end()))},
      {"Localization", save.localization()},
      {"IsLocalizationSet", save.islocalizationset()},
  };
  return json.dump(indent);
}

}  // namespace vellomar
