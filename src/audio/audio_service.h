#pragma once

#include <cstdint>
#include <unordered_map>

#include "audio/audio_name.h"
#include "framework/core/service_provider.h"
#include "framework/core/vec.h"

namespace vellomar {

class AudioMixer;
class AudioPack;
class AudioSource;

// Plays sounds by name through the packs the scene registered. Names without a pack are ignored.
class AudioService final : public IService {
 public:
  void Preprocess() override {}
  void Postprocess() override {}

  // The voice that plays, or nullptr when no pack answers to the name.
  AudioSource* Play2D(const AudioName& audioName);
  AudioSource* Play3D(const AudioName& audioName, Vec3 position);
  void Stop(const AudioName& audioName);

  AudioMixer* GetCurrentMaster() const { return _master; }
  void SetCurrentMaster(AudioMixer* master) { _master = master; }

  // Called by AudioPack only: the first pack of a name wins; unregistering drops whatever pack
  // holds the name.
  void RegisterAudioPack(AudioPack& audioPack);
  void UnregisterAudioPack(AudioPack& audioPack);

  // The pack answering to a name, or nullptr.
  AudioPack* Find(const AudioName& audioName) const;

 private:
  AudioMixer* _master = nullptr;
  std::unordered_map<int32_t, AudioPack*> _audioDictionary;
};

}  // namespace vellomar
