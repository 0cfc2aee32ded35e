/*
 * Makes a music source follow the play state held by the BGM service. Waking silences the source,
 * registers the name and layer, and subscribes to the per-frame update. Each update compares the
 * wanted state with the last one seen, begins a fade or sets the volume when it changed, then
 * starts or stops the source to match the volume.
 */
#include "audio/bgm_pack.h"

#include <cmath>
#include <limits>

#include "audio/bgm_service.h"
#include "framework/core/check.h"
#include "framework/core/log.h"
#include "framework/scene/event_service.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace vellomar {

void BGMPack::Awake() {
  _audioSource = gameObject().GetComponentInChildren<AudioSource>(true);
  _nameHash = AudioName.Hash();
  _isPlaying = false;
  // Leaves before the update is subscribed, so a pack without a source is never stepped by the
  // event service.
  VM_WARN_FAIL_COND_MSG(_audioSource == nullptr, "BGMPack " + AudioName.name() + " on " +
                                                     gameObject().name() + " has no audio source");
  _originalVolume = _audioSource->volume();
  _audioSource->SetVolume(0.f);
  _bgmService = ServiceProvider::GetService<BGMService>();
  if (_bgmService != nullptr) _bgmService->RegisterBGM(AudioName, Layer);
  _eventService = ServiceProvider::GetService<EventService>();
  if (_eventService != nullptr) _eventService->OnUpdate.Register<&BGMPack::UpdatePack>(*this);
}

void BGMPack::OnDestroy() { StopFollowing(); }

void BGMPack::StopFollowing() {
  if (_eventService != nullptr) _eventService->OnUpdate.Unregister<&BGMPack::UpdatePack>(*this);
  _eventService = nullptr;
}

void BGMPack::UpdatePack() {
  if (_bgmService == nullptr || _audioSource == nullptr) return;
  const bool playing = _bgmService->IsPlaying(_nameHash);
  if (playing != _isPlaying) {
    if (playing) {
      if (UseFadeIn) {
        _currentFadeCurve = &FadeInCurve;
        _currentFadeVolume = 1.f;
      } else {
        _currentFadeCurve = nullptr;
        _audioSource->SetVolume(1.f);
      }
    } else if (UseFadeOut) {
      // Relative to the authored volume, so the fade starts where the music is now.
      _currentFadeCurve = &FadeOutCurve;
      // With an authored volume of 0.5 and a fade-in cut off at 0.2 this gives 0.4, so a fade-out
      // curve starting at 1 begins at 0.5 * 0.4 * 1 = 0.2. The test avoids dividing by an authored
      // volume of zero.
      _currentFadeVolume = _originalVolume > 0.f ? _audioSource->volume() / _originalVolume : 0.f;
    } else {
      _currentFadeCurve = nullptr;
      _audioSource->SetVolume(0.f);
    }
    _time = Time::time();
    _isPlaying = playing;
  }
  if (_currentFadeCurve != nullptr) {
    const auto t = static_cast<float>(Time::time() - _time);
    _audioSource->SetVolume(_originalVolume * _currentFadeVolume * _currentFadeCurve->Evaluate(t));
    // Tested after the volume is set, so the first frame past the last key still applies the curve
    // before the fade ends.
    if (t > _currentFadeCurve->lastKeyTime()) _currentFadeCurve = nullptr;
  }
  const bool silent = std::fabs(_audioSource->volume()) <= 8.f * std::numeric_limits<float>::denorm_min();
  if (silent) {
    if (_audioSource->isPlaying()) _audioSource->Stop();
  } else if (!_audioSource->isPlaying()) {
    _audioSource->Play();
  }
}

}  // namespace vellomar
