#pragma once

#include <initializer_list>
#include <string>

#include "game/data/save_codec.h"

namespace vellomar {

// Raw bytes written out by value, for wire forms built by hand.
inline std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) bytes.push_back(static_cast<char>(value));
  return bytes;
}

// A save as a long game leaves it, plus what a newer build may have added: fields this build
// does not know at every level, a result value it has no name for, maps filled out of order.
inline PlayerGameData LateGameSave() {
  PlayerGameData save = FreshSave();
  save.set_diamonds(48213);
  save.set_powerupmultiplequantity(0);
  save.set_luckywheelspins(3);
  save.set_lastrewardtime(157766400);
  save.set_luckywheelresettime(157770000);
  save.set_dayslogged(57);
  save.set_lastdailybonusdisplaytimestamp(4102444800);  // after January 2038
  for (const int32_t id : {-1790000000, 12345, 2000000001}) save.add_unlockedids(id);
  save.set_equippedballskin(12345);
  save.set_equippedpaddleskin(-1790000000);
  for (const int world : {2, 0, 1}) {
    Vellox::WorldData& data = (*save.mutable_worldprogression())[world];
    for (const int level : {24, 3, 0, 11})
      (*data.mutable_levelresult())[level] = static_cast<Vellox::MatchResult>((world + level) % 5);
  }
  (*(*save.mutable_worldprogression())[1].mutable_levelresult())[7] = static_cast<Vellox::MatchResult>(9);
  (*save.mutable_worldprogression())[5];  // a world entry without results
  (*save.mutable_worldprogression())[0].MergeFromString(Bytes({0x10, 0x2A}));
  Vellox::StoreData& store = *save.mutable_storedata();
  Vellox::StorePurchaseData& purchase = (*store.mutable_purchasedata())[-77];
  purchase.set_lastpurchaseday(1826);
  purchase.set_numberoftimes(2);
  purchase.MergeFromString(Bytes({0x18, 0x01}));
  (*store.mutable_purchasedata())[5].set_lastpurchaseday(3);
  store.MergeFromString(Bytes({0x12, 0x01, 'x'}));
  save.add_tutorialids(-441585458);
  save.set_localization(2);
  save.set_islocalizationset(true);
  save.MergeFromString(Bytes({0xF0, 0x01, 0x2A, 0x9A, 0x06, 0x03, 'n', 'e', 'w'}));
  return save;
}

}  // namespace vellomar
