/*
 * Turns a save message into proto3 wire bytes in two passes. The first pass sorts the maps into
 * lists kept by the writer and adds up the exact size; the second walks those lists and the
 * message's own scalars in field number order and writes the bytes. Both passes use the same size
 * helpers, so the lengths written in front of nested records agree with the bytes that follow. The
 * lists point into the message, so it has to stay alive and unchanged from Prepare to the end of
 * Write.
 */
#include "game/data/save_field_writer.h"

#include <algorithm>
#include <array>
#include <bit>

namespace vellomar {

namespace {

constexpr uint32_t kVarint = 0;
constexpr uint32_t kLengthDelimited = 2;
// The numbers of a map entry's fields.
constexpr uint32_t kEntryKey = 1;
constexpr uint32_t kEntryValue = 2;

// Most values of a save (tags, levels, results, lengths) take one byte.
std::size_t VarintSize(uint64_t value) {
  // Seven bits of the value fit in a byte, rounded up: 300 has a bit width of 9, and (9 + 6) / 7
  // gives 2 bytes. The first branch also covers 0, which takes one byte although its bit width is
  // 0.
  return value < 0x80 ? 1 : (static_cast<std::size_t>(std::bit_width(value)) + 6) / 7;
}

// An int32 goes on the wire sign-extended to 64 bits, so a negative one takes ten bytes.
uint64_t Int32Bits(int32_t value) { return static_cast<uint64_t>(static_cast<int64_t>(value)); }

// The wire type fills the three low bits and so cannot change the length. Field 15 gives 120 and
// one byte, field 16 gives 128 and two.
std::size_t TagSize(uint32_t field) { return VarintSize(field << 3); }

// A record of a length-delimited payload of `size` bytes, with its tag and length.
std::size_t DelimitedSize(uint32_t field, std::size_t size) {
  // A payload of 200 bytes in field 1 takes 1 + 2 + 200 = 203 bytes.
  return TagSize(field) + VarintSize(size) + size;
}

// A varint field of proto3, written only when it is not 0.
struct Scalar {
  uint32_t field;
  int64_t value;  // an int32 sign-extended, as on the wire
};

// The varint fields in number order, cut where a repeated field comes between.
std::array<Scalar, 8> FirstScalars(const PlayerGameData& save) {
  // Scalars writes these in array order, so the order here is the order on the wire.
  return {
      {{PlayerGameData::kDiamondsFieldNumber, save.diamonds()},
       {PlayerGameData::kPowerUpMultipleQuantityFieldNumber, save.powerupmultiplequantity()},
       {PlayerGameData::kPowerUpInstantQuantityFieldNumber, save.powerupinstantquantity()},
       {PlayerGameData::kLuckyWheelSpinsFieldNumber, save.luckywheelspins()},
       {PlayerGameData::kLastRewardTimeFieldNumber, save.lastrewardtime()},
       {PlayerGameData::kLuckyWheelResetTimeFieldNumber, save.luckywheelresettime()},
       {PlayerGameData::kDaysLoggedFieldNumber, save.dayslogged()},
       {PlayerGameData::kLastDailyBonusDisplayTimestampFieldNumber, save.lastdailybonusdisplaytimestamp()}}};
}
std::array<Scalar, 2> SkinScalars(const PlayerGameData& save) {
  return {{{PlayerGameData::kEquippedBallSkinFieldNumber, save.equippedballskin()},
           {PlayerGameData::kEquippedPaddleSkinFieldNumber, save.equippedpaddleskin()}}};
}
std::array<Scalar, 2> LastScalars(const PlayerGameData& save) {
  return {{{PlayerGameData::kLocalizationFieldNumber, save.localization()},
           {PlayerGameData::kIsLocalizationSetFieldNumber, save.islocalizationset() ? 1 : 0}}};
}
// When both values are 0 the payload is empty, but the map entry around it is still written, with
// a value of length 0.
std::array<Scalar, 2> PurchaseScalars(const StorePurchaseData& purchase) {
  return {{{StorePurchaseData::kLastPurchaseDayFieldNumber, purchase.lastpurchaseday()},
           {StorePurchaseData::kNumberOfTimesFieldNumber, purchase.numberoftimes()}}};
}

template <std::size_t N>
std::size_t ScalarsSize(const std::array<Scalar, N>& scalars) {
  std::size_t size = 0;
  // Skips zeros just as WireOut::Scalars does; if the two differed, the lengths written before a
  // purchase or the whole store would be wrong.
  for (const Scalar& scalar : scalars)
    if (scalar.value != 0) size += TagSize(scalar.field) + VarintSize(static_cast<uint64_t>(scalar.value));
  return size;
}

// The values 1, 300 and -1 take 1 + 2 + 10 = 13 bytes.
std::size_t PackedPayloadSize(const google::protobuf::RepeatedField<int32_t>& values) {
  std::size_t size = 0;
  for (const int32_t value : values) size += VarintSize(Int32Bits(value));
  return size;
}

std::size_t PackedSize(uint32_t field, const google::protobuf::RepeatedField<int32_t>& values) {
  // An empty list leaves no record at all, not even a tag, and Packed returns early for it in the
  // same way.
  return values.empty() ? 0 : DelimitedSize(field, PackedPayloadSize(values));
}

// Level 3 with result 4 takes four bytes: two tags and two values of one byte each.
std::size_t LevelEntrySize(const std::pair<int32_t, int32_t>& level) {
  return TagSize(kEntryKey) + VarintSize(Int32Bits(level.first)) + TagSize(kEntryValue) +
         VarintSize(Int32Bits(level.second));
}

// `dataSize` is the bare payload of the world's data; the entry adds the key, the value's tag and
// the value's length.
std::size_t WorldEntrySize(int32_t world, std::size_t dataSize) {
  return TagSize(kEntryKey) + VarintSize(Int32Bits(world)) + DelimitedSize(kEntryValue, dataSize);
}

std::size_t PurchaseEntrySize(int32_t item, const StorePurchaseData& purchase) {
  return TagSize(kEntryKey) + VarintSize(Int32Bits(item)) +
         DelimitedSize(kEntryValue, ScalarsSize(PurchaseScalars(purchase)));
}

char* PutVarint(char* at, uint64_t value) {
  // The lowest seven bits go first, and the top bit of a byte says that more follow: 300 becomes
  // 0xAC, 0x02. The cast drops the bits above the byte, which the next rounds write.
  for (; value >= 0x80; value >>= 7) *at++ = static_cast<char>(value | 0x80);
  *at++ = static_cast<char>(value);
  return at;
}

// Keys of one map are unique, so sorting by them alone leaves just one possible order.
const auto kKeyBefore = [](const auto& a, const auto& b) { return a.first < b.first; };

// Writes varints unchecked, after Room has made sure of the exact space for what follows (the
// buffer may be exactly the save's size).
class WireOut {
 public:
  WireOut(char* out, std::size_t capacity) : _begin(out), _at(out), _end(out + capacity) {}

  // Once a request does not fit, each later one is refused too, even a smaller one that would.
  // Otherwise a later field could be written after a gap.
  bool Room(std::size_t size) {
    _tooLong = _tooLong || size > static_cast<std::size_t>(_end - _at);
    return !_tooLong;
  }
  // Through a local pointer: a store through a char pointer could change any member, so the
  // compiler would reload `_at` after every byte.
  void Varint(uint64_t value) { _at = PutVarint(_at, value); }
  // One entry of a world's levels, `size` bytes between its length and its end.
  void Level(const std::pair<int32_t, int32_t>& level, std::size_t size) {
    // The caller must have claimed the space, since nothing is checked here; Write does so once
    // for all the levels of a world.
    char* at = PutVarint(_at, WorldData::kLevelResultFieldNumber << 3 | kLengthDelimited);
    at = PutVarint(at, size);
    at = PutVarint(at, kEntryKey << 3 | kVarint);
    at = PutVarint(at, Int32Bits(level.first));
    at = PutVarint(at, kEntryValue << 3 | kVarint);
    _at = PutVarint(at, Int32Bits(level.second));
  }
  void Tag(uint32_t field, uint32_t wireType) { Varint(field << 3 | wireType); }

  template <std::size_t N>
  void Scalars(const std::array<Scalar, N>& scalars) {
    for (const Scalar& scalar : scalars) {
      if (scalar.value == 0) continue;
      const auto bits = static_cast<uint64_t>(scalar.value);
      if (!Room(TagSize(scalar.field) + VarintSize(bits))) return;
      Tag(scalar.field, kVarint);
      Varint(bits);
    }
  }
  void Packed(uint32_t field, const google::protobuf::RepeatedField<int32_t>& values) {
    if (values.empty()) return;
    const std::size_t size = PackedPayloadSize(values);
    // One check covers tag, length and values, so the record is written whole or not at all.
    if (!Room(DelimitedSize(field, size))) return;
    Tag(field, kLengthDelimited);
    Varint(size);
    for (const int32_t value : values) Varint(Int32Bits(value));
  }

  std::size_t Written() const {
    return _tooLong ? SaveFieldWriter::kTooLong : static_cast<std::size_t>(_at - _begin);
  }

 private:
  char* _begin;
  char* _at;
  char* _end;
  bool _tooLong = false;
};

}  // namespace

std::size_t SaveFieldWriter::Prepare(const PlayerGameData& save) {
  std::size_t size = ScalarsSize(FirstScalars(save)) +
                     PackedSize(PlayerGameData::kUnlockedIdsFieldNumber, save.unlockedids()) +
                     ScalarsSize(SkinScalars(save));

  _worldMessages.clear();
  // Sorting pairs of key and pointer avoids copying the world messages.
  for (const auto& [world, data] : save.worldprogression()) _worldMessages.emplace_back(world, &data);
  std::sort(_worldMessages.begin(), _worldMessages.end(), kKeyBefore);
  _worlds.clear();
  _levels.clear();
  for (const auto& [world, data] : _worldMessages) {
    // Kept as an index and not as a pointer, because `_levels` may move in memory while later
    // worlds are added.
    const auto first = static_cast<uint32_t>(_levels.size());
    std::size_t dataSize = 0;
    for (const auto& [level, result] : data->levelresult()) {
      _levels.emplace_back(level, result);
      // The sum does not depend on the order, so it can be taken before the levels are sorted.
      dataSize += DelimitedSize(WorldData::kLevelResultFieldNumber, LevelEntrySize(_levels.back()));
    }
    // Sorts only this world's stretch; those of earlier worlds lie before `first` and stay as they
    // are.
    std::sort(_levels.begin() + first, _levels.end(), kKeyBefore);
    _worlds.push_back({world, first, static_cast<uint32_t>(_levels.size()), dataSize});
    size += DelimitedSize(PlayerGameData::kWorldProgressionFieldNumber, WorldEntrySize(world, dataSize));
  }

  // Cleared even when this save has no store data, so nothing of the save prepared before is left.
  _purchases.clear();
  _storeSize = 0;
  // Presence counts, not content: store data without purchases still takes a tag and a zero
  // length.
  if (save.has_storedata()) {
    for (const auto& [item, purchase] : save.storedata().purchasedata())
      _purchases.emplace_back(item, &purchase);
    std::sort(_purchases.begin(), _purchases.end(), kKeyBefore);
    for (const auto& [item, purchase] : _purchases)
      _storeSize += DelimitedSize(StoreData::kPurchaseDataFieldNumber, PurchaseEntrySize(item, *purchase));
    size += DelimitedSize(PlayerGameData::kStoreDataFieldNumber, _storeSize);
  }

  return size + PackedSize(PlayerGameData::kTutorialIdsFieldNumber, save.tutorialids()) +
         ScalarsSize(LastScalars(save));
}

// The sequence of fields here mirrors the groups measured in Prepare. Scalars and repeated numbers
// are read from `save` again, while worlds and purchases come from the lists.
std::size_t SaveFieldWriter::Write(const PlayerGameData& save, char* out, std::size_t capacity) const {
  WireOut wire(out, capacity);
  wire.Scalars(FirstScalars(save));
  wire.Packed(PlayerGameData::kUnlockedIdsFieldNumber, save.unlockedids());
  wire.Scalars(SkinScalars(save));

  // A map entry: its key as field 1, its value as field 2, each written even when 0.
  for (const World& world : _worlds) {
    const std::size_t entrySize = WorldEntrySize(world.key, world.size);
    // Room for all but the levels, which make sure of theirs.
    if (!wire.Room(DelimitedSize(PlayerGameData::kWorldProgressionFieldNumber, entrySize) - world.size))
      break;
    wire.Tag(PlayerGameData::kWorldProgressionFieldNumber, kLengthDelimited);
    wire.Varint(entrySize);
    wire.Tag(kEntryKey, kVarint);
    wire.Varint(Int32Bits(world.key));
    wire.Tag(kEntryValue, kLengthDelimited);
    wire.Varint(world.size);
    // The levels take the WorldData's size exactly.
    if (!wire.Room(world.size)) break;
    // After a break out of this loop Room keeps refusing, so the steps below write nothing and
    // Written returns kTooLong.
    for (uint32_t i = world.levels; i < world.levelsEnd; ++i)
      wire.Level(_levels[i], LevelEntrySize(_levels[i]));
  }

  if (save.has_storedata() &&
      wire.Room(DelimitedSize(PlayerGameData::kStoreDataFieldNumber, _storeSize) - _storeSize)) {
    wire.Tag(PlayerGameData::kStoreDataFieldNumber, kLengthDelimited);
    wire.Varint(_storeSize);
    for (const auto& [item, purchase] : _purchases) {
      const std::size_t entrySize = PurchaseEntrySize(item, *purchase);
      // The purchases claim their space one by one, as the check above covered only the tag and
      // length of the store data.
      if (!wire.Room(DelimitedSize(StoreData::kPurchaseDataFieldNumber, entrySize))) break;
      wire.Tag(StoreData::kPurchaseDataFieldNumber, kLengthDelimited);
      wire.Varint(entrySize);
      wire.Tag(kEntryKey, kVarint);
      wire.Varint(Int32Bits(item));
      wire.Tag(kEntryValue, kLengthDelimited);
      // Written even when it is 0, because the entry's length has already counted this byte.
      wire.Varint(ScalarsSize(PurchaseScalars(*purchase)));
      // Room is asked again inside for bytes already claimed above, so it cannot refuse here.
      wire.Scalars(PurchaseScalars(*purchase));
    }
  }

  wire.Packed(PlayerGameData::kTutorialIdsFieldNumber, save.tutorialids());
  wire.Scalars(LastScalars(save));
  return wire.Written();
}

}  // namespace vellomar
