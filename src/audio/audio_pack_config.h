#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/load_error.h"
#include "platform/scene/fwd.h"

namespace vellomar {

class JsonDocument;

// One sound name of the game and the voices that play it.
struct AudioPackDefinition {
  std::string name;                // the AudioName
  std::vector<std::string> clips;  // one authored voice per clip (sound files by name)
  float volume = 1.f;
  bool random = false;
  int32_t additionalVoices = 0;
  bool loop = false;
};

// The game's sound names and packs, the configuration asset "SoundPacks":
// {"packs": [{"name", "clips", "volume"?, "random"?, "additionalVoices"?, "loop"?}]}.
struct AudioPackSet {
  static constexpr std::string_view kAssetPath = "SoundPacks";

  std::vector<AudioPackDefinition> packs;

  // The error names the file and the field at fault.
  static LoadResult<AudioPackSet> Read(const JsonDocument& document);
  static LoadResult<AudioPackSet> Load(std::string_view path = kAssetPath);
};

// Makes one AudioPack object per definition under `parent`, its voices playing the named sound
// files. False (one error line per missing clip) when a clip can't be loaded; the packs whose
// clips all loaded are made anyway.
bool BuildAudioPacks(Scene& scene, Transform* parent, const AudioPackSet& set);

}  // namespace vellomar
