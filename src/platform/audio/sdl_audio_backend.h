#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace vellomar {

// Sound on the audio device through SDL_mixer channels. One open device per process.
class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the default device; nullptr and the reason in `error` when there is none.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  VoiceId Play(const AudioClip& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void SetMasterGain(float gain) override;
  float masterGain() const override { return _masterGain; }

 private:
  explicit SdlAudioBackend(int channels);
  Mix_Chunk* ChunkOf(const AudioClip& clip);
  bool Current(VoiceId voice) const;
  static void Apply(int channel, const VoiceSettings& settings);

  struct CachedChunk {
    const int16_t* samples = nullptr;  // tells a clip from a later one at the same address
    Mix_Chunk* chunk = nullptr;
  };
  std::unordered_map<const AudioClip*, CachedChunk> _chunks;
  std::vector<uint32_t> _generations;  // per channel
  float _masterGain = 1.f;
};

}  // namespace vellomar
