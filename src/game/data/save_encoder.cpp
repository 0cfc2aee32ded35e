#include "game/data/save_encoder.h"

#include <absl/strings/escaping.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <algorithm>
#include <climits>

#include "framework/core/check.h"

namespace vellomar {

namespace {

constexpr uint32_t kLengthDelimited = 2;

// Reads the varint at `at` and moves past it; false when it is cut off or over ten bytes long.
bool ReadVarint(std::string_view bytes, std::size_t& at, uint64_t& value) {
  value = 0;
  for (int shift = 0; shift < 64 && at < bytes.size(); shift += 7) {
    const auto byte = static_cast<uint8_t>(bytes[at++]);
    value |= static_cast<uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return true;
  }
  return false;
}

struct Record {
  uint32_t field = 0;
  uint32_t wireType = 0;
  std::size_t begin = 0;    // the tag
  std::size_t payload = 0;  // past the tag, and past the length of a length-delimited record
  std::size_t end = 0;
};

// The whole record at `at`; false when there is none of wire type 0, 1, 2 or 5. (Groups come
// only among unknown fields, which are never walked.)
bool ReadRecord(std::string_view bytes, std::size_t at, Record& record) {
  record.begin = at;
  uint64_t tag = 0;
  if (!ReadVarint(bytes, at, tag) || tag > UINT32_MAX) return false;
  record.field = static_cast<uint32_t>(tag >> 3);
  record.wireType = static_cast<uint32_t>(tag & 7);
  record.payload = at;
  std::size_t size = 0;
  switch (record.wireType) {
    case 0: {
      uint64_t ignored = 0;
      if (!ReadVarint(bytes, at, ignored)) return false;
      size = at - record.payload;
      break;
    }
    case 1:
      size = 8;
      break;
    case kLengthDelimited: {
      uint64_t length = 0;
      if (!ReadVarint(bytes, at, length)) return false;
      if (length > bytes.size() - at) return false;
      record.payload = at;
      size = static_cast<std::size_t>(length);
      break;
    }
    case 5:
      size = 4;
      break;
    default:
      return false;
  }
  if (size > bytes.size() - record.payload) return false;
  record.end = record.payload + size;
  return true;
}

std::string_view Slice(std::string_view bytes, std::size_t begin, std::size_t end) {
  return bytes.substr(begin, end - begin);
}

// How the value of a map entry is written.
enum class EntryValue {
  Copied,     // as protobuf wrote it: a scalar, or a message without maps
  WorldData,  // a message whose map of levels is put in key order too
};

// Appends protobuf's bytes of a save to `out` with the entries of every map in key order.
// Protobuf writes the known fields in number order, a map's entries together (each a record
// {key = 1, value = 2}, key first), then the unknown fields; a record of a map's number and wire
// type is always read into the map, so the unknown fields hold none. Reordering entries keeps
// every length, so everything else is copied as it stands.
class KeyOrderWriter {
 public:
  KeyOrderWriter(std::vector<SaveEncoder::EntrySpan>& entries, std::string& out)
      : _entries(entries), _out(out) {}

  bool Save(std::string_view bytes, const PlayerGameData& save) {
    bool worldsLeft = !save.worldprogression().empty();
    bool storeLeft = save.has_storedata();
    std::size_t at = 0;
    while (worldsLeft || storeLeft) {
      Record record;
      if (!ReadRecord(bytes, at, record)) return false;
      const bool delimited = record.wireType == kLengthDelimited;
      if (worldsLeft && delimited && record.field == PlayerGameData::kWorldProgressionFieldNumber) {
        if (!Entries(bytes, at, record.field, EntryValue::WorldData)) return false;
        worldsLeft = false;
      } else if (storeLeft && delimited && record.field == PlayerGameData::kStoreDataFieldNumber) {
        _out.append(Slice(bytes, record.begin, record.payload));
        if (!MapFirst(Slice(bytes, record.payload, record.end), StoreData::kPurchaseDataFieldNumber,
                      EntryValue::Copied))
          return false;
        storeLeft = false;
        at = record.end;
      } else {
        _out.append(Slice(bytes, record.begin, record.end));
        at = record.end;
      }
    }
    _out.append(bytes.substr(at));
    return true;
  }

 private:
  // A message whose only known field is the map `field` (its entries come first).
  bool MapFirst(std::string_view bytes, uint32_t field, EntryValue value) {
    std::size_t at = 0;
    if (!Entries(bytes, at, field, value)) return false;
    _out.append(bytes.substr(at));
    return true;
  }

  // The run of entries of map `field` from `at`, in key order; `at` moves past the run.
  bool Entries(std::string_view bytes, std::size_t& at, uint32_t field, EntryValue value) {
    const std::size_t base = _entries.size();
    Record record;
    while (ReadRecord(bytes, at, record) && record.field == field && record.wireType == kLengthDelimited) {
      const std::string_view entry = Slice(bytes, record.payload, record.end);
      std::size_t past = 0;
      uint64_t tag = 0, key = 0;
      if (!ReadVarint(entry, past, tag) || tag != (1u << 3) || !ReadVarint(entry, past, key)) {
        _entries.resize(base);
        return false;
      }
      _entries.push_back({static_cast<int32_t>(key), static_cast<uint32_t>(record.begin),
                          static_cast<uint32_t>(record.payload + past), static_cast<uint32_t>(record.end)});
      at = record.end;
    }
    std::sort(_entries.begin() + static_cast<std::ptrdiff_t>(base), _entries.end(),
              [](const SaveEncoder::EntrySpan& a, const SaveEncoder::EntrySpan& b) { return a.key < b.key; });
    bool written = true;
    // By index: a nested map's entries go above these and may move the list.
    for (std::size_t i = base; written && i < _entries.size(); ++i) {
      const SaveEncoder::EntrySpan span = _entries[i];
      if (value == EntryValue::Copied) {
        _out.append(Slice(bytes, span.begin, span.end));
      } else {
        written = World(bytes, span);
      }
    }
    _entries.resize(base);
    return written;
  }

  // An entry of the worlds: its tag, length and key, then its WorldData with the levels in order.
  bool World(std::string_view bytes, const SaveEncoder::EntrySpan& span) {
    const std::string_view entry = Slice(bytes, span.begin, span.end);
    const std::size_t valueAt = span.value - span.begin;
    Record record;
    if (!ReadRecord(entry, valueAt, record) || record.field != 2 || record.wireType != kLengthDelimited)
      return false;
    _out.append(Slice(entry, 0, record.payload));
    if (!MapFirst(Slice(entry, record.payload, record.end), WorldData::kLevelResultFieldNumber,
                  EntryValue::Copied))
      return false;
    _out.append(entry.substr(record.end));
    return true;
  }

  std::vector<SaveEncoder::EntrySpan>& _entries;
  std::string& _out;
};

// Protobuf's own deterministic writer, which allocates a sorted list for every map.
void SerializeSorted(const PlayerGameData& save, std::string& bytes) {
  bytes.clear();
  google::protobuf::io::StringOutputStream stream(&bytes);
  google::protobuf::io::CodedOutputStream coded(&stream);
  coded.SetSerializationDeterministic(true);
  save.SerializeToCodedStream(&coded);
}

}  // namespace

std::string_view SaveEncoder::Serialize(const PlayerGameData& save) {
  const std::size_t size = save.ByteSizeLong();
  _bytes.clear();
  // Past protobuf's limit of 2 GB its own writer reports what it does.
  bool ordered = size <= INT_MAX;
  if (ordered) {
    // The sizes ByteSizeLong cached are those written here.
    _written.resize(size);
    save.SerializeWithCachedSizesToArray(reinterpret_cast<uint8_t*>(_written.data()));
    KeyOrderWriter writer(_entries, _bytes);
    ordered = writer.Save(_written, save) && _bytes.size() == size;
    VM_ASSERT(ordered);
  }
  if (!ordered) SerializeSorted(save, _bytes);
  return _bytes;
}

std::string_view SaveEncoder::Encode(const PlayerGameData& save) {
  const std::string_view bytes = Serialize(save);
  absl::Base64Escape(absl::string_view(bytes.data(), bytes.size()), &_text);
  return _text;
}

}  // namespace vellomar
