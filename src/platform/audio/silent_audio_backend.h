#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace vellomar {

// Plays nothing but keeps account of every sound as if it played: a sound ends when its clip's
// length of real time (Time::unscaledTime) has passed, unless it loops. Headless runs and tests
// use it; tests read what was played and stopped from `events()`.
class SilentAudioBackend final : public AudioBackend {
 public:
  enum class EventKind { Play, Stop };
  struct Event {
    EventKind kind;
    std::string clip;
    float volume;
    float pan;
    double time;  // real time of the event
    VoiceId voice;
  };

  // The event log takes its full room at once, so recording never allocates during play.
  SilentAudioBackend() { _events.reserve(kMaxEvents); }

  VoiceId Play(const AudioClip& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void SetMasterGain(float gain) override { _masterGain = gain; }
  float masterGain() const override { return _masterGain; }

  // The most recent events; the oldest are dropped past kMaxEvents so long headless runs stay small.
  static constexpr size_t kMaxEvents = 65536;
  const std::vector<Event>& events() const { return _events; }
  void ClearEvents() { _events.clear(); }
  // Plays (or stops) of a clip recorded so far.
  int Count(EventKind kind, const std::string& clip) const;
  // Sounds playing now.
  int PlayingCount() const;
  // The settings a playing sound has now (volume and pan follow Update).
  const VoiceSettings* SettingsOf(VoiceId voice) const;

 private:
  struct Voice {
    std::string clip;
    double start = 0.0;
    double length = 0.0;
    VoiceSettings settings;
    uint32_t generation = 0;
    bool stopped = true;
  };
  bool Live(const Voice& voice) const;
  void Record(Event event);
  const Voice* Find(VoiceId voice) const;

  std::vector<Voice> _voices;
  std::vector<Event> _events;
  float _masterGain = 1.f;
};

}  // namespace vellomar
