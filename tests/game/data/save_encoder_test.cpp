/*
 * Holds the save encoder to one rule: its bytes equal those of protobuf's deterministic writer,
 * which puts map entries in key order. A set of builder functions makes saves with shuffled keys,
 * extreme values and unknown fields, and the parameterized tests run over all of them. One test
 * feeds protobuf's unordered bytes to PutMapEntriesInKeyOrder; others reuse a single SaveEncoder,
 * whose buffers are expected to be large enough after a first call. The last fixture repeats the
 * check through the real service and database, counting allocations around Save.
 */
#include "game/data/save_encoder.h"

#include <absl/strings/escaping.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "framework/core/service_provider.h"
#include "game/data/save_codec.h"
#include "game/data/save_entry_order.h"
#include "game/data/save_service.h"
#include "platform/storage/storage.h"
#include "support/allocation_count.h"
#include "support/late_game_save.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

// What protobuf's own deterministic writer gives: the bytes a save must always have.
std::string Deterministic(const PlayerGameData& save) {
  std::string bytes;
  {
    // The inner scope matters: the coded stream hands back its unused buffer space when destroyed,
    // so `bytes` has its final length only after the closing brace.
    google::protobuf::io::StringOutputStream stream(&bytes);
    google::protobuf::io::CodedOutputStream coded(&stream);
    coded.SetSerializationDeterministic(true);
    EXPECT_TRUE(save.SerializeToCodedStream(&coded));
  }
  return bytes;
}

// Fields a newer build may have written, kept as unknown ones.
template <typename Message>
Message& WithUnknown(Message& message, const std::string& bytes) {
  // MergeFromString adds to what the message already holds, where ParseFromString would clear it
  // first. The same message is returned so that a builder can return the result directly.
  EXPECT_TRUE(message.MergeFromString(bytes));
  return message;
}

// `count` distinct keys from `first` on, `step` apart, in a shuffled order.
std::vector<int32_t> ShuffledKeys(int32_t first, int32_t step, int count, uint32_t seed) {
  std::vector<int32_t> keys(static_cast<std::size_t>(count));
  // The product is taken in 64 bits because it can exceed 32 even when the key fits: Purchases
  // reaches 29 * 100000007 = 2900000203, which added to -1500000000 gives the key 1400000203.
  for (int i = 0; i < count; ++i)
    keys[static_cast<std::size_t>(i)] = static_cast<int32_t>(first + int64_t{i} * step);
  // A fixed seed gives the same order on each run, so a failure can be repeated.
  std::shuffle(keys.begin(), keys.end(), std::mt19937(seed));
  return keys;
}

// Creates the world if it is not there yet. The sum is taken in 64 bits because AtTheLimits adds
// INT32_MIN to INT32_MIN. A negative sum leaves a negative remainder: world -20 with level -3
// stores -23 % 5 = -3, so the encoder also meets negative enum numbers.
void AddWorld(PlayerGameData& save, int32_t world, const std::vector<int32_t>& levels) {
  auto& results = *(*save.mutable_worldprogression())[world].mutable_levelresult();
  for (const int32_t level : levels)
    results[level] = static_cast<Vellox::MatchResult>((int64_t{world} + level) % 5);
}

// Worlds -20 to 19 with levels -3 to 21 each, so negative and positive keys mix in both the outer
// and the inner maps. Adding 100 keeps the seeds positive and gives each world its own level
// order.
PlayerGameData ManyWorlds() {
  PlayerGameData save = FreshSave();
  for (const int32_t world : ShuffledKeys(-20, 1, 40, 7))
    AddWorld(save, world, ShuffledKeys(-3, 1, 25, static_cast<uint32_t>(world + 100)));
  (*save.mutable_worldprogression())[1000];  // no results yet
  return save;
}

PlayerGameData Purchases() {
  PlayerGameData save = FreshSave();
  auto& purchases = *save.mutable_storedata()->mutable_purchasedata();
  for (const int32_t item : ShuffledKeys(-1500000000, 100000007, 30, 3)) {
    StorePurchaseData& purchase = purchases[item];
    // Remainders follow the sign of the key, so days run from 1794 to 1806 and counts from -2 to
    // 2.
    purchase.set_lastpurchaseday(1800 + item % 7);
    purchase.set_numberoftimes(item % 3);
  }
  return save;
}

PlayerGameData UnknownEverywhere() {
  PlayerGameData save = ManyWorlds();
  auto& worlds = *save.mutable_worldprogression();
  // A field 1 of another wire type than the map's is unknown too, and stays behind the entries.
  WithUnknown(worlds[3], Bytes({0x0D, 1, 2, 3, 4, 0x10, 0x2A}));
  // World -7, like world 3, already has results from ManyWorlds, so ordered entries and unknown
  // fields meet in one message.
  WithUnknown(worlds[-7], Bytes({0x1A, 0x02, 'o', 'k'}));
  auto& purchases = *save.mutable_storedata()->mutable_purchasedata();
  for (const int32_t item : {9, -4, 300, 2}) purchases[item].set_numberoftimes(item);
  WithUnknown(purchases[300], Bytes({0x18, 0x01, 0x22, 0x01, 'p'}));
  WithUnknown(*save.mutable_storedata(), Bytes({0x08, 0x05, 0x12, 0x01, 'x'}));
  // At the top: a group, fixed sizes, and the numbers of the maps with other wire types.
  WithUnknown(save,
              Bytes({0xA3, 0x06, 0x08, 0x05, 0xA4, 0x06, 0xF9, 0x01, 1, 2,    3,    4,    5,   6,   7,
                     8,    0x78, 0x07, 0x85, 0x01, 9,    9,    9,    9, 0x9A, 0x06, 0x03, 'n', 'e', 'w'}));
  return save;
}

// Every field this build knows, at the ends of its range.
PlayerGameData AtTheLimits() {
  PlayerGameData save;
  save.set_diamonds(INT32_MAX);
  save.set_powerupmultiplequantity(INT32_MIN);
  save.set_powerupinstantquantity(-1);
  // A varint carries seven bits per byte: 127 is the largest value in one byte, 128 below is the
  // first to need two and 16384 the first to need three. A wrong size calculation would show at
  // these edges.
  save.set_luckywheelspins(127);
  save.set_lastrewardtime(INT64_MIN);
  save.set_luckywheelresettime(INT64_MAX);
  save.set_dayslogged(128);
  save.set_lastdailybonusdisplaytimestamp(-1);
  for (const int32_t id : {INT32_MIN, 0, -1, INT32_MAX}) save.add_unlockedids(id);
  save.set_equippedballskin(-2);
  save.set_equippedpaddleskin(16384);
  AddWorld(save, INT32_MIN, {INT32_MAX, 0, INT32_MIN});
  AddWorld(save, INT32_MAX, {-1});
  (*(*save.mutable_worldprogression())[0].mutable_levelresult())[5] = static_cast<Vellox::MatchResult>(-3);
  auto& purchases = *save.mutable_storedata()->mutable_purchasedata();
  purchases[INT32_MIN].set_lastpurchaseday(INT32_MIN);
  purchases[INT32_MAX].set_numberoftimes(INT32_MAX);
  purchases[0];  // an entry with nothing in it
  for (const int32_t id : {300, -300}) save.add_tutorialids(id);
  save.set_localization(-1);
  save.set_islocalizationset(true);
  return save;
}

// Holds a builder instead of a finished save, so each test makes its own message. PrintTo gives
// failures a readable name in place of raw bytes.
struct SaveCase {
  const char* name;
  std::function<PlayerGameData()> make;
  bool unknownFields = false;
  friend void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }
};

const SaveCase kSaves[] = {
    {"Empty", [] { return PlayerGameData(); }},
    {"Fresh", [] { return FreshSave(); }},
    {"OneWorldOneLevel",
     [] {
       PlayerGameData save = FreshSave();
       AddWorld(save, 0, {0});
       return save;
     }},
    {"OneWorld",
     [] {
       PlayerGameData save = FreshSave();
       AddWorld(save, 0, {24, 3, 0, 11, -1});
       return save;
     }},
    {"ManyWorlds", ManyWorlds},
    {"Purchases", Purchases},
    {"EmptyStore",
     [] {
       PlayerGameData save = FreshSave();
       save.mutable_storedata();
       return save;
     }},
    {"StoreWithoutWorldsThenUnknown",
     [] {
       PlayerGameData save = Purchases();
       save.add_tutorialids(4);
       return WithUnknown(save, Bytes({0x78, 0x01, 0xA0, 0x06, 0x02}));
     },
     true},
    {"AtTheLimits", AtTheLimits},
    {"UnknownEverywhere", UnknownEverywhere, true},
    {"LateGame", LateGameSave, true},
};

class SaveEncoding : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveEncoding, GivesProtobufsDeterministicBytesWithoutAllocatingOnceWarm) {
  const PlayerGameData save = GetParam().make();
  const std::string expected = Deterministic(save);
  SaveEncoder encoder;
  EXPECT_EQ(encoder.Serialize(save), expected);
  // Encode returns a view, so the text is copied before the encoder is used again.
  const std::string text(encoder.Encode(save));
  EXPECT_EQ(text, absl::Base64Escape(expected));
  // The two calls above have let the buffers grow to this save's size; from here a repeat must not
  // allocate. In builds that do not count allocations, the text is still compared.
  const int64_t before = AllocationCount::Now();
  const std::string_view again = encoder.Encode(save);
  if (AllocationCount::kCounting) {
    EXPECT_EQ(AllocationCount::Now() - before, 0);
  }
  EXPECT_EQ(again, text);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveEncoding, ::testing::ValuesIn(kSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// Protobuf's bytes as it writes them without ordering the maps, sizes cached.
std::string Unordered(const PlayerGameData& save) { return save.SerializeAsString(); }

TEST_P(SaveEncoding, ProtobufsBytesWithTheEntriesPutInKeyOrderAreTheDeterministicOnes) {
  const PlayerGameData save = GetParam().make();
  const std::string unordered = Unordered(save);
  std::vector<MapEntrySpan> entries;
  // Moving whole entries changes no length, so the output needs exactly the size of the input.
  std::string bytes(unordered.size(), '\0');
  ASSERT_TRUE(PutMapEntriesInKeyOrder(unordered, save, entries, bytes.data()));
  EXPECT_EQ(bytes, Deterministic(save));
  EXPECT_TRUE(entries.empty());
}

TEST(SaveEncoder, TheLargeCasesNeedTheirMapsOrdered) {
  // Else the cases above would pass with the maps written as they stand.
  for (const auto& make : {ManyWorlds, Purchases, UnknownEverywhere}) {
    const PlayerGameData save = make();
    // Protobuf leaves the order of map entries open, but with this many keys a match by chance is
    // as good as ruled out.
    EXPECT_NE(Unordered(save), Deterministic(save));
  }
}

TEST(SaveEncoder, OneEncoderServesSavesOfEverySizeInTurn) {
  // Larger and smaller saves one after the other: nothing of an earlier one may be left over.
  std::vector<PlayerGameData> saves;
  for (const SaveCase& c : kSaves) saves.push_back(c.make());
  // Each save comes up twice: with 11 cases, positions 3 and 14 both lead to save 3. Shuffling
  // mixes large and small neighbours.
  std::vector<std::size_t> order(saves.size() * 2);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(11));
  SaveEncoder encoder;
  for (const std::size_t i : order) {
    const PlayerGameData& save = saves[i % saves.size()];
    EXPECT_EQ(encoder.Serialize(save), Deterministic(save)) << kSaves[i % saves.size()].name;
  }
}

// The real service on the real SQLite store, with a late player's save.
class WarmSave : public ::testing::Test {
 protected:
  WarmSave() {
    // The database must be installed before the first call to Service, which then works on it.
    EXPECT_TRUE(Storage::InstallDatabase(_dir.path()));
    SaveService& save = Service();
    save.PlayerData.MergeFrom(UnknownEverywhere());
    for (int world = 0; world < 3; ++world) {
      // Levels are set from the highest down, so insertion order differs from key order. Results
      // run from 1 to 4: world 2, level 3 gets 1 + 5 % 4 = 2.
      for (int level = SaveService::NumberOfLevelsPerWorld - 1; level >= 0; --level)
        save.SetLevelResult(world, level, static_cast<MatchResult>(1 + (world + level) % 4));
    }
    for (int item = 0; item < 6; ++item) save.AddItemPurchasedToday(item * 7919, 1817);
  }
  ~WarmSave() override {
    // The service is shut down while its store still stands. The directory outlasts both, since
    // members are destroyed after this body.
    ServiceProvider::Shutdown();
    Storage::Reset();
  }
  static SaveService& Service() { return *ServiceProvider::GetService<SaveService>(); }

  TempDirectory _dir;
};

TEST_F(WarmSave, AllocatesNothingAndStoresTheDeterministicBytes) {
  if (!AllocationCount::kCounting) GTEST_SKIP() << "the sanitizer's allocator is not counted";
  SaveService& save = Service();
  // The warm-up: buffers may grow here, before counting starts.
  ASSERT_TRUE(save.Save());
  for (int round = 1; round <= 3; ++round) {
    save.PlayerData.set_diamonds(round);  // new content, the same size
    save.PlayerData.set_powerupinstantquantity(round);
    const int64_t before = AllocationCount::Now();
    const bool saved = save.Save();
    // The count is taken before any assertion, so that allocations made by the test framework or
    // by the comparison below stay out of it.
    const int64_t made = AllocationCount::Now() - before;
    ASSERT_TRUE(saved);
    EXPECT_EQ(made, 0) << "round " << round;
    EXPECT_EQ(Storage::Store().GetString(SaveService::PLAYER_KEY),
              absl::Base64Escape(Deterministic(save.PlayerData)));
  }
}

}  // namespace
}  // namespace vellomar
