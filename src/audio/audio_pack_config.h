#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/fwd.h"

namespace vellomar {

// One sound name of the game and the voices that play it, as authored in assets/audio/.
struct AudioPackDefinition {
  std::string name;                // the AudioName
  std::vector<std::string> clips;  // one authored voice per clip (files in the sounds folder)
  float volume = 1.f;
  bool random = false;
  int32_t additionalVoices = 0;
  bool loop = false;
};

struct AudioPackSet {
  std::vector<AudioPackDefinition> packs;
};

// Reads {"packs": [{"name", "clips", "volume"?, "random"?, "additionalVoices"?, "loop"?}]}.
// On bad text returns nothing and names the field at fault in `error`.
std::optional<AudioPackSet> ParseAudioPackSet(std::string_view text, std::string& error);
// The file's set; nothing, and one error line naming the file and the field, when it is unusable.
std::optional<AudioPackSet> LoadAudioPackSet(const std::filesystem::path& file);

// Makes one AudioPack object per definition under `parent`, its voices playing
// `soundsDir/<clip>.wav`. False (with an error line per clip) when a clip can't be loaded; the
// packs whose clips all loaded are made anyway.
bool BuildAudioPacks(Scene& scene, Transform* parent, const AudioPackSet& set,
                     const std::filesystem::path& soundsDir);

}  // namespace vellomar
