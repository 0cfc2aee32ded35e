#include "game/data/save_entry_order.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace vellomar {

namespace {

constexpr uint32_t kLengthDelimited = 2;
constexpr char kEntryKeyTag = 1 << 3;  // field 1, a varint

// Reads the varint at `at` and moves past it; false when it runs past `end` or over ten bytes.
inline bool ReadVarint(const char*& at, const char* end, uint64_t& value) {
  if (at < end && static_cast<uint8_t>(*at) < 0x80) {
    value = static_cast<uint8_t>(*at++);
    return true;
  }
  value = 0;
  for (int shift = 0; shift < 64 && at < end; shift += 7) {
    const auto byte = static_cast<uint8_t>(*at++);
    value |= static_cast<uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return true;
  }
  return false;
}

struct Record {
  uint32_t field = 0;
  uint32_t wireType = 0;
  const char* payload = nullptr;  // past the tag, and past the length of a length-delimited record
  const char* end = nullptr;
};

// The whole record at `at`, before `end`; false when there is none of wire type 0, 1, 2 or 5.
// (Groups come only among unknown fields, which are never walked.)
inline bool ReadRecord(const char* at, const char* end, Record& record) {
  uint64_t tag = 0;
  if (!ReadVarint(at, end, tag) || tag > UINT32_MAX) return false;
  record.field = static_cast<uint32_t>(tag >> 3);
  record.wireType = static_cast<uint32_t>(tag & 7);
  record.payload = at;
  uint64_t size = 0;
  switch (record.wireType) {
    case 0: {
      uint64_t ignored = 0;
      if (!ReadVarint(at, end, ignored)) return false;
      size = static_cast<uint64_t>(at - record.payload);
      at = record.payload;
      break;
    }
    case 1:
      size = 8;
      break;
    case kLengthDelimited:
      if (!ReadVarint(at, end, size)) return false;
      record.payload = at;
      break;
    case 5:
      size = 4;
      break;
    default:
      return false;
  }
  if (size > static_cast<uint64_t>(end - at)) return false;
  record.end = at + size;
  return true;
}

// How the value of a map entry is written.
enum class EntryValue {
  Copied,     // as protobuf wrote it: a scalar, or a message without maps
  WorldData,  // a message whose map of levels is put in key order too
};

// Writes protobuf's bytes of a save again with the entries of every map in key order.
// Protobuf writes the known fields in number order, a map's entries together (each a record
// {key = 1, value = 2}, key first), then the unknown fields; a record of a map's number and wire
// type is always read into the map, so the unknown fields hold none. Reordering entries keeps
// every length, so the output is as long as the input and the rest is copied as it stands.
class KeyOrderWriter {
 public:
  KeyOrderWriter(std::string_view written, std::vector<MapEntrySpan>& entries, char* out)
      : _origin(written.data()), _size(written.size()), _entries(entries), _out(out), _outEnd(out + _size) {}

  // False when the bytes were not as protobuf writes them; the output is then unspecified.
  bool Save(const PlayerGameData& save) {
    bool worldsLeft = !save.worldprogression().empty();
    bool storeLeft = save.has_storedata();
    const char* const end = _origin + _size;
    const char* at = _origin;
    const char* uncopied = _origin;  // the known fields before the maps go in one piece
    while (worldsLeft || storeLeft) {
      Record record;
      if (!ReadRecord(at, end, record)) return false;
      const bool delimited = record.wireType == kLengthDelimited;
      if (worldsLeft && delimited && record.field == PlayerGameData::kWorldProgressionFieldNumber) {
        Put(uncopied, at);
        if (!Entries(at, end, record.field, EntryValue::WorldData)) return false;
        uncopied = at;
        worldsLeft = false;
      } else if (storeLeft && delimited && record.field == PlayerGameData::kStoreDataFieldNumber) {
        Put(uncopied, record.payload);
        if (!MapFirst(record.payload, record.end, StoreData::kPurchaseDataFieldNumber, EntryValue::Copied))
          return false;
        at = uncopied = record.end;
        storeLeft = false;
      } else {
        at = record.end;
      }
    }
    Put(uncopied, end);
    return !_overflowed && _out == _outEnd;
  }

 private:
  // A message whose only known field is the map `field`, so its entries come first.
  bool MapFirst(const char* begin, const char* end, uint32_t field, EntryValue value) {
    const char* at = begin;
    if (!Entries(at, end, field, value)) return false;
    Put(at, end);
    return true;
  }

  // The run of entries of map `field` from `at`, in key order; `at` moves past the run.
  bool Entries(const char*& at, const char* end, uint32_t field, EntryValue value) {
    const std::size_t base = _entries.size();
    const char* const run = at;
    bool ascending = true;
    Record record;
    while (ReadRecord(at, end, record) && record.field == field && record.wireType == kLengthDelimited) {
      const char* key = record.payload;
      uint64_t keyValue = 0;
      if (key == record.end || *key++ != kEntryKeyTag || !ReadVarint(key, record.end, keyValue)) {
        _entries.resize(base);
        return false;
      }
      const auto entryKey = static_cast<int32_t>(keyValue);
      ascending = ascending && (_entries.size() == base || _entries.back().key < entryKey);
      _entries.push_back({entryKey, Offset(at), Offset(key), Offset(record.end)});
      at = record.end;
    }
    bool written = true;
    if (ascending && value == EntryValue::Copied) {
      Put(run, at);
    } else {
      std::sort(_entries.begin() + static_cast<std::ptrdiff_t>(base), _entries.end(),
                [](const MapEntrySpan& a, const MapEntrySpan& b) { return a.key < b.key; });
      // By index: a nested map's entries go above these and may move the list.
      for (std::size_t i = base; written && i < _entries.size(); ++i) {
        const MapEntrySpan span = _entries[i];
        if (value == EntryValue::Copied) {
          Put(_origin + span.begin, _origin + span.end);
        } else {
          written = World(span);
        }
      }
    }
    _entries.resize(base);
    return written;
  }

  // An entry of the worlds: its tag, length and key, then its WorldData with the levels in order.
  bool World(const MapEntrySpan& span) {
    const char* const end = _origin + span.end;
    Record record;
    if (!ReadRecord(_origin + span.value, end, record) || record.field != 2 ||
        record.wireType != kLengthDelimited)
      return false;
    Put(_origin + span.begin, record.payload);
    // The rest of the WorldData (its unknown fields) and of the entry (nothing) follow the levels.
    return MapFirst(record.payload, end, WorldData::kLevelResultFieldNumber, EntryValue::Copied);
  }

  uint32_t Offset(const char* at) const { return static_cast<uint32_t>(at - _origin); }

  void Put(const char* begin, const char* end) {
    const auto size = static_cast<std::size_t>(end - begin);
    if (size > static_cast<std::size_t>(_outEnd - _out)) {
      _overflowed = true;
      return;
    }
    std::memcpy(_out, begin, size);
    _out += size;
  }

  const char* _origin;
  std::size_t _size;
  std::vector<MapEntrySpan>& _entries;
  char* _out;
  char* _outEnd;
  bool _overflowed = false;
};

}  // namespace

bool PutMapEntriesInKeyOrder(std::string_view written, const PlayerGameData& save,
                             std::vector<MapEntrySpan>& entries, char* out) {
  KeyOrderWriter writer(written, entries, out);
  return writer.Save(save);
}

}  // namespace vellomar
