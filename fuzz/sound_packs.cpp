// config/SoundPacks.json as the sound service reads it: any text gives either packs that each
// have a name of their own and clips that are sound names (never paths), or an error naming
// the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "audio/audio_pack_config.h"
#include "platform/assets/assets.h"
#include "platform/assets/json_reader.h"

using namespace vellomar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LoadResult<AudioPackSet> read =
      AudioPackSet::Read(JsonDocument::Parse(text, "assets/config/SoundPacks.json"));
  if (!read) {
    if (!read.error || read.error->file != "assets/config/SoundPacks.json") std::abort();
    return 0;
  }
  std::set<std::string> names;
  for (const AudioPackDefinition& pack : read.value->packs) {
    if (pack.name.empty() || !names.insert(pack.name).second || pack.clips.empty()) std::abort();
    for (const std::string& clip : pack.clips)
      if (!Assets::IsValidName(clip)) std::abort();
    if (!(pack.volume >= 0.f && pack.volume <= 1.f) || pack.additionalVoices < 0 ||
        pack.additionalVoices > 64)
      std::abort();
  }
  return 0;
}
