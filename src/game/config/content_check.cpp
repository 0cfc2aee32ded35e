/*
 * Runs the start-up checks in a fixed order, configuration, string tables, then sound packs, and
 * returns the first error met. The configuration is installed as soon as it passes, so it stays
 * shared even when a later check fails.
 */
#include "game/config/content_check.h"

#include "audio/audio_pack_config.h"
#include "game/config/global_config.h"
#include "game/config/global_config_loader.h"
#include "platform/assets/assets.h"
#include "platform/sdk/localization_string_tables.h"

namespace vellomar {
namespace {

// Stops at the first clip without a file and gives its place by zero-based position: the second
// clip of the first pack is reported as packs[0].clips[1].
std::optional<LoadError> CheckSoundPacks() {
  const LoadResult<AudioPackSet> packs = AudioPackSet::Load();
  if (!packs) return packs.error;
  for (std::size_t i = 0; i < packs.value->packs.size(); ++i) {
    const AudioPackDefinition& pack = packs.value->packs[i];
    for (std::size_t c = 0; c < pack.clips.size(); ++c) {
      if (!Assets::SoundFile(pack.clips[c]))
        return LoadError{"assets/config/" + std::string(AudioPackSet::kAssetPath) + ".json",
                         "packs[" + std::to_string(i) + "].clips[" + std::to_string(c) + "]",
                         "no sound file '" + pack.clips[c] + "'"};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<LoadError> CheckContent() {
  LoadResult<GlobalConfig> content = GlobalConfigLoader::Load();
  if (!content) return content.error;
  // The checked configuration is the one every service shares from now on.
  GlobalConfig::Install(std::move(content.value));
  if (auto strings = StringTableLocalization::CheckTables(Assets::Root() / "strings")) return strings;
  return CheckSoundPacks();
}

}  // namespace vellomar
