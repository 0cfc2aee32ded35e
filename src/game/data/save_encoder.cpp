#include "game/data/save_encoder.h"

#include <absl/strings/escaping.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <climits>

#include "framework/core/check.h"

namespace vellomar {

namespace {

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
  // Past protobuf's limit of 2 GB its own writer reports what it does.
  if (size > INT_MAX) {
    SerializeSorted(save, _bytes);
    return _bytes;
  }
  _bytes.resize(size);
  // Protobuf writes it all without sorting (nor allocating), with the sizes ByteSizeLong cached,
  // and the entries are put in key order after.
  _written.resize(size);
  save.SerializeWithCachedSizesToArray(reinterpret_cast<uint8_t*>(_written.data()));
  const bool ordered = PutMapEntriesInKeyOrder(_written, save, _entries, _bytes.data());
  VM_ASSERT(ordered);
  if (!ordered) SerializeSorted(save, _bytes);
  return _bytes;
}

std::string_view SaveEncoder::Encode(const PlayerGameData& save) {
  const std::string_view bytes = Serialize(save);
  absl::Base64Escape(absl::string_view(bytes.data(), bytes.size()), &_text);
  return _text;
}

}  // namespace vellomar
