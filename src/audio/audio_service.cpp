/*
 * Routes play and stop requests to the pack registered under the hash of the sound's name; for a
 * name without a pack, playing gives a null voice and stopping does nothing.
 */
#include "audio/audio_service.h"

#include "audio/audio_pack.h"

namespace vellomar {

AudioPack* AudioService::Find(const AudioName& audioName) const {
  const auto found = _audioDictionary.find(audioName.Hash());
  return found != _audioDictionary.end() ? found->second : nullptr;
}

AudioSource* AudioService::Play2D(const AudioName& audioName) {
  AudioPack* pack = Find(audioName);
  return pack != nullptr ? pack->Play2D() : nullptr;
}

AudioSource* AudioService::Play3D(const AudioName& audioName, Vec3 position) {
  AudioPack* pack = Find(audioName);
  return pack != nullptr ? pack->Play3D(position) : nullptr;
}

void AudioService::Stop(const AudioName& audioName) {
  if (AudioPack* pack = Find(audioName)) pack->Stop();
}

void AudioService::RegisterAudioPack(AudioPack& audioPack) {
  // The map doesn't own the pack, so a pack has to unregister before it is destroyed or Find would
  // return a dangling pointer.
  _audioDictionary.try_emplace(audioPack.AudioName.Hash(), &audioPack);
}

void AudioService::UnregisterAudioPack(AudioPack& audioPack) {
  _audioDictionary.erase(audioPack.AudioName.Hash());
}

}  // namespace vellomar
