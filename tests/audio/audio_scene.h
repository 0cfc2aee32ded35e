/*
 * Gives the audio tests a scene in which packs can be composed in one call and their sounds
 * observed. Pack builds the object with its child voices and activates it, and the accessors reach
 * the audio service and the silent backend that records events.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_pack.h"
#include "audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_audio_backend.h"
#include "support/ui_audio_scene.h"

namespace vellomar {

// The headless scene with helpers to author packs the way the scene composition does.
class AudioSceneTest : public UiAudioSceneTest {
 protected:
  // A clip of zero samples, 100 a second in one channel: the default 2 seconds make 200 samples.
  static AudioClipRef Clip(const std::string& name, double seconds = 2.0) {
    return std::make_shared<const AudioClip>(name, 100, 1,
                                             std::vector<int16_t>(static_cast<size_t>(seconds * 100), 0));
  }

  // A pack named `name` whose authored voices play the given clips at the given volumes.
  AudioPack& Pack(const std::string& name, std::vector<float> volumes, int additionalVoices = 0,
                  bool randomVoices = false) {
    GameObject& object = Compose(name.c_str());
    for (size_t i = 0; i < volumes.size(); ++i) {
      GameObject& voice = _scene.CreateObject(name + " " + std::to_string(i), &object.transform());
      AudioSource& source = voice.AddComponent<AudioSource>();
      // The clip name has no space, unlike the object's: pack Coin gets the object "Coin 0" with
      // the clip "Coin0", and the clip name is what Plays expects.
      source.SetClip(Clip(name + std::to_string(i)));
      source.SetVolume(volumes[i]);
      source.SetPlayOnAwake(true);
    }
    AudioPack& pack = object.AddComponent<AudioPack>();
    pack.AudioName = AudioName(name);
    pack.AdditionalVoices = additionalVoices;
    pack.Random = randomVoices;
    // Activation comes last, so the voices, name and counts are in place by then.
    object.SetActive(true);
    return pack;
  }

  AudioService& audio() { return *ServiceProvider::GetService<AudioService>(); }
  SilentAudioBackend& backend() { return *AudioSystem::Of(_scene).silent(); }
  // Counts starts, including those of voices that have stopped since; PlayingCount tells what is
  // sounding now.
  int Plays(const std::string& clip) { return backend().Count(SilentAudioBackend::EventKind::Play, clip); }
};

}  // namespace vellomar
