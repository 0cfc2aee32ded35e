#include "audio/audio_pack_config.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "audio/audio_pack.h"
#include "framework/core/log.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace vellomar {
namespace {

using nlohmann::json;

// Reads an optional field of the right type; false with the reason when its type is wrong.
template <class T>
bool ReadOptional(const json& object, const char* key, T& value, const std::string& where,
                  std::string& error) {
  const auto found = object.find(key);
  if (found == object.end()) return true;
  const bool ok = std::is_same_v<T, bool> ? found->is_boolean()
                  : std::is_integral_v<T> ? found->is_number_integer()
                                          : found->is_number();
  if (!ok) {
    error = where + "." + key + " has the wrong type";
    return false;
  }
  value = found->get<T>();
  return true;
}

std::optional<AudioPackDefinition> ParsePack(const json& entry, const std::string& where,
                                             std::string& error) {
  if (!entry.is_object()) {
    error = where + " is not an object";
    return std::nullopt;
  }
  AudioPackDefinition pack;
  const auto name = entry.find("name");
  if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
    error = where + ".name is missing or not a text";
    return std::nullopt;
  }
  pack.name = name->get<std::string>();
  const auto clips = entry.find("clips");
  if (clips == entry.end() || !clips->is_array() || clips->empty()) {
    error = where + ".clips must list at least one clip";
    return std::nullopt;
  }
  for (const json& clip : *clips) {
    const std::string clipName = clip.is_string() ? clip.get<std::string>() : std::string();
    // Clip names are file stems inside the sounds folder, never paths.
    if (clipName.empty() || clipName.find_first_of("/\\") != std::string::npos ||
        clipName.find("..") != std::string::npos) {
      error = where + ".clips holds an invalid clip name";
      return std::nullopt;
    }
    pack.clips.push_back(clipName);
  }
  if (!ReadOptional(entry, "volume", pack.volume, where, error) ||
      !ReadOptional(entry, "random", pack.random, where, error) ||
      !ReadOptional(entry, "additionalVoices", pack.additionalVoices, where, error) ||
      !ReadOptional(entry, "loop", pack.loop, where, error))
    return std::nullopt;
  if (pack.volume < 0.f || pack.volume > 1.f) {
    error = where + ".volume must be between 0 and 1";
    return std::nullopt;
  }
  if (pack.additionalVoices < 0 || pack.additionalVoices > 64) {
    error = where + ".additionalVoices must be between 0 and 64";
    return std::nullopt;
  }
  return pack;
}

}  // namespace

std::optional<AudioPackSet> ParseAudioPackSet(std::string_view text, std::string& error) {
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  const auto packs = root.is_object() ? root.find("packs") : root.end();
  if (!root.is_object() || packs == root.end() || !packs->is_array()) {
    error = "packs is missing or not a list";
    return std::nullopt;
  }
  AudioPackSet set;
  for (size_t i = 0; i < packs->size(); ++i) {
    const std::string where = "packs[" + std::to_string(i) + "]";
    std::optional<AudioPackDefinition> pack = ParsePack((*packs)[i], where, error);
    if (!pack) return std::nullopt;
    for (const AudioPackDefinition& earlier : set.packs) {
      if (earlier.name == pack->name) {
        error = where + ".name " + pack->name + " is already used";
        return std::nullopt;
      }
    }
    set.packs.push_back(std::move(*pack));
  }
  return set;
}

std::optional<AudioPackSet> LoadAudioPackSet(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Log::Error("Sound configuration " + file.string() + " could not be opened");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<AudioPackSet> set = ParseAudioPackSet(text.str(), error);
  if (!set) Log::Error("Sound configuration " + file.string() + ": " + error);
  return set;
}

bool BuildAudioPacks(Scene& scene, Transform* parent, const AudioPackSet& set,
                     const std::filesystem::path& soundsDir) {
  std::map<std::string, AudioClipRef> clips;
  bool allLoaded = true;
  for (const AudioPackDefinition& definition : set.packs) {
    std::vector<AudioClipRef> voices;
    for (const std::string& clipName : definition.clips) {
      auto [slot, added] = clips.try_emplace(clipName);
      if (added) slot->second = AudioClip::Load(soundsDir / (clipName + ".wav"));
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
