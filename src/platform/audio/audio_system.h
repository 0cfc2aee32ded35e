#pragma once

#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/fwd.h"

namespace vellomar {

class SilentAudioBackend;

// The scene's audio: the backend every AudioSource plays on and the mixer over them. Made on
// the first request with the silent backend unless the program added one with a device.
class AudioSystem {
 public:
  AudioSystem();
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The scene's system, created (silent) when the scene has none yet.
  static AudioSystem& Of(Scene& scene);

  // The device when one opens (and not headless); otherwise the silent backend, with one
  // warning when a device was wanted but did not open.
  static std::unique_ptr<AudioBackend> OpenBackend(bool headless);

  AudioBackend& backend() const { return *_backend; }
  AudioMixer& mixer() { return _mixer; }
  // The backend as silent one, for tests and headless tools; nullptr on a device.
  SilentAudioBackend* silent() const;

  // Stereo position of a positioned sound: world x at which it is fully left or right.
  float panHalfWidth() const { return _panHalfWidth; }
  void SetPanHalfWidth(float width) { _panHalfWidth = width > 0.f ? width : 1.f; }

 private:
  std::unique_ptr<AudioBackend> _backend;
  AudioMixer _mixer;
  float _panHalfWidth = 5.f;
};

}  // namespace vellomar
