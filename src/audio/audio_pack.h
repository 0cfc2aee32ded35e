#pragma once

#include <cstdint>
#include <vector>

#include "audio/audio_name.h"
#include "framework/core/vec.h"
#include "platform/scene/component.h"

namespace vellomar {

class AudioService;
class AudioSource;

// The voices of one sound name: the active audio sources on its object and children, plus
// AdditionalVoices copies of them so overlapping plays don't cut each other off. Registers with
// AudioService when created and unregisters when destroyed.
class AudioPack : public Component {
 public:
  ::vellomar::AudioName AudioName;
  bool Random = false;  // pick a voice at random instead of in rotation
  int32_t AdditionalVoices = 0;
  int32_t SourceTracker = 0;  // the voice used last
  std::vector<AudioSource*> Sources;

  // The volume of the last authored voice, read when the pack was created.
  float OriginalVolume() const { return _originalVolume; }

  // The voice that plays (nullptr for a pack without voices). Requests within one frame start
  // one sound: voices started at the same instant play in phase, so many of them add up to one
  // far louder sound, not a denser one. Later requests of the frame get the voice already started.
  AudioSource* Play2D();
  AudioSource* Play3D(Vec3 position);
  void Stop();

  void Awake() override;
  void OnDestroy() override;

 private:
  AudioSource* NextVoice();
  // The voice started earlier this frame, or nullptr.
  AudioSource* StartedThisFrame() const;
  AudioSource* Started(AudioSource* voice);

  float _originalVolume = 1.f;
  AudioService* _audioService = nullptr;
  AudioSource* _startedVoice = nullptr;
  int64_t _startedFrame = -1;
};

}  // namespace vellomar
