/*
 * Turns the configuration of sound packs into checked definitions, then into scene objects that
 * play them. Reading ends in either a whole set or an error, so a set that was read reaches the
 * building step with its names, ranges and clip lists already checked. That step makes one child
 * object with an audio source per clip before it adds the pack component.
 */
#include "audio/audio_pack_config.h"

#include <map>

#include "audio/audio_pack.h"
#include "framework/core/log.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace vellomar {
namespace {

// Problems are recorded through Fail rather than returned, so a pack that broke a rule still comes
// back and Read drops it with the whole set. The Ok() guards keep a field that already failed from
// getting a second message.
AudioPackDefinition ReadPack(const JsonField& entry) {
  AudioPackDefinition pack;
  const JsonField name = entry.Member("name");
  pack.name = name.String();
  if (name.Ok() && pack.name.empty()) name.Fail("must not be empty");
  const JsonField clips = entry.Member("clips");
  const std::size_t count = clips.Size();
  if (clips.Ok() && count == 0) clips.Fail("must list at least one clip");
  for (std::size_t i = 0; i < count; ++i) {
    const JsonField clip = clips.At(i);
    std::string clipName = clip.String();
    // Clip names are sound names inside the sounds folder, never paths out of it.
    if (clip.Ok() && !Assets::IsValidName(clipName))
      clip.Fail("'" + clipName + "' is not a valid sound name");
    pack.clips.push_back(std::move(clipName));
  }
  pack.volume = entry.FloatOr("volume", 1.f);
  if (pack.volume < 0.f || pack.volume > 1.f) entry.Member("volume").Fail("must be between 0 and 1");
  pack.random = entry.BoolOr("random", false);
  pack.additionalVoices = entry.IntOr("additionalVoices", 0);
  if (pack.additionalVoices < 0 || pack.additionalVoices > 64)
    entry.Member("additionalVoices").Fail("must be between 0 and 64");
  pack.loop = entry.BoolOr("loop", false);
  return pack;
}

}  // namespace

LoadResult<AudioPackSet> AudioPackSet::Read(const JsonDocument& document) {
  auto set = std::make_unique<AudioPackSet>();
  const JsonField packs = document.Root().Member("packs");
  const std::size_t count = packs.Size();
  for (std::size_t i = 0; i < count && document.Ok(); ++i) {
    AudioPackDefinition pack = ReadPack(packs.At(i));
    // Names are compared with the packs read so far: for A, B, A the third entry gets the error,
    // and the outer loop ends at its next check of the document.
    for (const AudioPackDefinition& earlier : set->packs)
      if (earlier.name == pack.name) packs.At(i).Member("name").Fail("'" + pack.name + "' is already used");
    set->packs.push_back(std::move(pack));
  }
  LoadResult<AudioPackSet> result;
  if (document.Ok()) {
    result.value = std::move(set);
  } else {
    result.error = document.Error();
  }
  return result;
}

LoadResult<AudioPackSet> AudioPackSet::Load(std::string_view path) { return Read(Assets::LoadConfig(path)); }

bool BuildAudioPacks(Scene& scene, Transform* parent, const AudioPackSet& set) {
  std::map<std::string, AudioClipRef> clips;
  bool allLoaded = true;
  for (const AudioPackDefinition& definition : set.packs) {
    std::vector<AudioClipRef> voices;
    for (const std::string& clipName : definition.clips) {
      // A name seen for the first time gets a null slot, and loading is tried just that once. A
      // clip shared by several packs is loaded a single time, and a missing one stays null, so
      // later packs fail on it without another log line.
      auto [slot, added] = clips.try_emplace(clipName);
      if (added) {
        const auto file = Assets::SoundFile(clipName);
        if (file) {
          slot->second = AudioClip::Load(*file);
        } else {
          Log::Error("Sound " + clipName + " of " + definition.name + " was not found");
        }
      }
      // One unusable clip drops the whole pack: clearing the voices makes the check after the loop
      // skip it, while the remaining definitions are still built.
      if (slot->second == nullptr) {
        allLoaded = false;
        voices.clear();
        break;
      }
      voices.push_back(slot->second);
    }
    if (voices.empty()) continue;
    // Built inactive so the pack wakes up with its voices and settings in place.
    GameObject& object = scene.CreateObject(definition.name, parent);
    object.SetActive(false);
    for (size_t i = 0; i < voices.size(); ++i) {
      GameObject& voice = scene.CreateObject(definition.name + " " + std::to_string(i), &object.transform());
      AudioSource& source = voice.AddComponent<AudioSource>();
      source.SetClip(voices[i]);
      source.SetVolume(definition.volume);
      source.SetLoop(definition.loop);
    }
    AudioPack& pack = object.AddComponent<AudioPack>();
    pack.AudioName = AudioName(definition.name);
    pack.Random = definition.random;
    pack.AdditionalVoices = definition.additionalVoices;
    object.SetActive(true);
  }
  return allLoaded;
}

}  // namespace vellomar
