#pragma once

#include <cstdint>

#include "audio/audio_name.h"
#include "platform/anim/animation_curve.h"
#include "platform/scene/component.h"

namespace vellomar {

class AudioSource;
class BGMService;
class EventService;

// One piece of music in the scene: follows its BGMService entry every frame, fading its audio
// source (the first on its object or children) in and out in scaled time, so fades hold still
// while the game is paused. A source faded to silence stops; it restarts from the beginning.
class BGMPack : public Component {
 public:
  ::vellomar::AudioName AudioName;
  int32_t Layer = -1;
  bool UseFadeIn = true;
  AnimationCurve FadeInCurve = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  bool UseFadeOut = true;
  AnimationCurve FadeOutCurve = AnimationCurve::EaseInOut(0.f, 1.f, 1.f, 0.f);

  void Awake() override;
  void OnDestroy() override;

  // The per-frame step (on EventService::OnUpdate).
  void UpdatePack();

  AudioSource* source() const { return _audioSource; }
  bool fading() const { return _currentFadeCurve != nullptr; }

 private:
  void StopFollowing();

  AudioSource* _audioSource = nullptr;
  BGMService* _bgmService = nullptr;
  EventService* _eventService = nullptr;
  int32_t _nameHash = 0;
  bool _isPlaying = false;
  float _originalVolume = 1.f;
  double _time = 0.0;
  const AnimationCurve* _currentFadeCurve = nullptr;
  float _currentFadeVolume = 1.f;
};

}  // namespace vellomar
