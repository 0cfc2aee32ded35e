/*
 * Plays one named sound through a pool of audio sources at or below its object. Waking registers
 * the pack with the audio service, gathers and stops the usable sources, then adds copies of them
 * as extra voices. Both play calls return a voice already started this frame if there is one;
 * otherwise they take the next voice, set its spatial blend and record it as started. Destruction
 * undoes the registration.
 */
#include "audio/audio_pack.h"

#include <string>

#include "audio/audio_service.h"
#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/random.h"
#include "platform/time/time.h"

namespace vellomar {
namespace {

// Active under the pack, by the objects' own flags: while the pack's subtree is being activated
// its children don't read as active in the hierarchy yet.
bool ActiveUnder(const Transform& at, const Transform& root) {
  // Both ends count: the flags of the source's object and of the pack's own are tested, and those
  // above the pack are ignored.
  for (const Transform* t = &at; t != nullptr; t = t->parent()) {
    if (!t->gameObject().activeSelf()) return false;
    if (t == &root) return true;
  }
  return false;
}

}  // namespace

void AudioPack::Awake() {
  _audioService = ServiceProvider::GetService<AudioService>();
  if (_audioService != nullptr) _audioService->RegisterAudioPack(*this);

  Sources.clear();
  for (AudioSource* source : gameObject().GetComponentsInChildren<AudioSource>(true)) {
    if (!source->enabled() || !ActiveUnder(source->transform(), transform())) continue;
    source->SetPlayOnAwake(false);
    source->Stop();
    _originalVolume = source->volume();
    Sources.push_back(source);
  }
  const auto authored = static_cast<int32_t>(Sources.size());
  VM_WARN_FAIL_COND_MSG(authored == 0, "AudioPack " + AudioName.name() + " on " + gameObject().name() +
                                           " has no audio source to play");
  // Extra voices are copies of the authored sources on objects of their own under the pack, so
  // copying never duplicates the pack itself.
  for (int32_t i = authored; i < authored + AdditionalVoices; ++i) {
    // The modulo copies the authored sources in turn: with 2 authored and 3 additional voices,
    // indexes 2, 3 and 4 copy sources 0, 1 and 0.
    const AudioSource& original = *Sources[static_cast<size_t>(i % authored)];
    GameObject& voice =
        scene().CreateObject(gameObject().name() + " voice " + std::to_string(i), &transform());
    Sources.push_back(&voice.AddComponent<AudioSource>(original));
  }
}

void AudioPack::OnDestroy() {
  if (_audioService != nullptr) _audioService->UnregisterAudioPack(*this);
  _audioService = nullptr;
}

AudioSource* AudioPack::NextVoice() {
  const auto count = static_cast<int32_t>(Sources.size());
  if (count == 0) return nullptr;
  // Without Random the tracker wraps: with 3 sources, 2 is followed by 0.
  SourceTracker = Random ? ::vellomar::Random::Range(0, count) : (SourceTracker + 1) % count;
  return Sources[static_cast<size_t>(SourceTracker)];
}

AudioSource* AudioPack::StartedThisFrame() const {
  // Repeated requests in one frame share a voice, so a second Play3D returns it without moving it
  // to the new position.
  return _startedFrame == Time::frameCount() ? _startedVoice : nullptr;
}

AudioSource* AudioPack::Started(AudioSource* voice) {
  voice->Play();
  _startedVoice = voice;
  _startedFrame = Time::frameCount();
  return voice;
}

AudioSource* AudioPack::Play2D() {
  if (AudioSource* started = StartedThisFrame()) return started;
  AudioSource* voice = NextVoice();
  if (voice == nullptr) return nullptr;
  voice->SetSpatialBlend(0.f);
  return Started(voice);
}

AudioSource* AudioPack::Play3D(Vec3 position) {
  if (AudioSource* started = StartedThisFrame()) return started;
  AudioSource* voice = NextVoice();
  if (voice == nullptr) return nullptr;
  voice->transform().SetPosition(position);
  voice->SetSpatialBlend(1.f);
  return Started(voice);
}

void AudioPack::Stop() {
  // Forgetting the voice lets a play later in the same frame start one afresh instead of returning
  // the stopped source.
  _startedVoice = nullptr;
  for (AudioSource* voice : Sources)
    if (voice->isPlaying()) voice->Stop();
}

}  // namespace vellomar
