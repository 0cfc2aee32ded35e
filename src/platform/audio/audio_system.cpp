/*
 * Pairs a scene's audio backend with the mixer that controls its gain. OpenBackend picks the
 * device or the silent backend, and its result can be passed to the constructor.
 */
#include "platform/audio/audio_system.h"

#include <string>

#include "framework/core/log.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/scene/scene.h"

namespace vellomar {

AudioSystem::AudioSystem() : AudioSystem(std::make_unique<SilentAudioBackend>()) {}

// A null backend becomes the silent one, so backend() can always dereference. _mixer binds to
// *_backend, so _backend must stay declared before it.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()), _mixer(*_backend) {}

AudioSystem& AudioSystem::Of(Scene& scene) { return scene.AddSystem<AudioSystem>(); }

std::unique_ptr<AudioBackend> AudioSystem::OpenBackend(bool headless) {
  if (headless) return std::make_unique<SilentAudioBackend>();
  std::string error;
  if (auto device = SdlAudioBackend::Open(error)) return device;
  Log::Warning("No audio device could be opened (" + error + "); the game runs without sound");
  return std::make_unique<SilentAudioBackend>();
}

SilentAudioBackend* AudioSystem::silent() const { return dynamic_cast<SilentAudioBackend*>(_backend.get()); }

}  // namespace vellomar
