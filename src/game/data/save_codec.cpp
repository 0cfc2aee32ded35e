#include "game/data/save_codec.h"

#include <absl/strings/escaping.h>

#include "game/data/save_encoder.h"

namespace vellomar {

PlayerGameData FreshSave() {
  PlayerGameData save;
  save.set_powerupmultiplequantity(5);
  save.set_powerupinstantquantity(5);
  save.set_luckywheelspins(1);
  return save;
}

std::string SerializeSave(const PlayerGameData& save) {
  SaveEncoder encoder;
  return std::string(encoder.Serialize(save));
}

std::string EncodeSave(const PlayerGameData& save) {
  SaveEncoder encoder;
  return std::string(encoder.Encode(save));
}

namespace {

// The decoder also takes text without padding and skips white space; a save is written only
// in the padded form, so anything else (a cut-off text among them) is not a save of ours.
bool IsPaddedBase64(std::string_view text) {
  if (text.size() % 4 != 0) return false;
  const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    const char c = text[i];
    const bool valid =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    if (!valid) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> DecodeSave(std::string_view text, PlayerGameData& save) {
  std::string bytes;
  if (!IsPaddedBase64(text)) return "the stored text is not valid Base64";
  // This absl keeps a string_view of its own.
  if (!absl::Base64Unescape(absl::string_view(text.data(), text.size()), &bytes))
    return "the stored text is not valid Base64";
  if (!save.ParseFromString(bytes)) return "the stored bytes are not a valid PlayerGameData message";
  return std::nullopt;
}

}  // namespace vellomar
