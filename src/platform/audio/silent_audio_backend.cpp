/*
 * Keeps a table of voices whose ends are worked out from the clock when asked, so nothing has to
 * tick. Play fills a slot and returns its index and generation, which Find later checks. Play and
 * Stop write to the event log; a sound that runs out leaves no event.
 */
#include "platform/audio/silent_audio_backend.h"

#include <algorithm>

#include "platform/time/time.h"

namespace vellomar {

bool SilentAudioBackend::Live(const Voice& voice) const {
  if (voice.stopped) return false;
  // A clip of 2 s started at 10 is live at 11.9 and over at 12; one of zero length is live only
  // when looping.
  return voice.settings.loop || Time::unscaledTime() - voice.start < voice.length;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
  if (voice.slot < 0 || voice.slot >= static_cast<int32_t>(_voices.size())) return nullptr;
  const Voice& found = _voices[static_cast<size_t>(voice.slot)];
  // The pointer goes into `_voices`, so a Play that grows the table invalidates it.
  return found.generation == voice.generation ? &found : nullptr;
}

void SilentAudioBackend::Record(Event event) {
  // Dropping half the log at once means the shift is paid once per 32768 events, not on each one
  // past the limit.
  if (_events.size() >= kMaxEvents) _events.erase(_events.begin(), _events.begin() + kMaxEvents / 2);
  _events.push_back(std::move(event));
}

VoiceId SilentAudioBackend::Play(const AudioClip& clip, const VoiceSettings& settings) {
  // Reuse the slot of a finished sound so long runs keep a small table.
  auto slot = std::find_if(_voices.begin(), _voices.end(), [this](const Voice& v) { return !Live(v); });
  if (slot == _voices.end()) slot = _voices.insert(_voices.end(), Voice{});
  slot->clip = clip.name();
  slot->start = Time::unscaledTime();
  slot->length = clip.length();
  slot->settings = settings;
  slot->stopped = false;
  // The slot may have had an earlier sound, whose ids must stop matching; the first id of a new
  // slot has generation 1.
  ++slot->generation;
  const VoiceId id{static_cast<int32_t>(slot - _voices.begin()), slot->generation};
  Record({EventKind::Play, clip.name(), settings.volume, settings.pan, slot->start, id});
  return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
  const Voice* found = Find(voice);
  // A sound already over records no Stop, so Stop events count only sounds that were cut off.
  if (found == nullptr || !Live(*found)) return;
  Voice& stopping = _voices[static_cast<size_t>(voice.slot)];
  stopping.stopped = true;
  Record({EventKind::Stop, stopping.clip, stopping.settings.volume, stopping.settings.pan,
          Time::unscaledTime(), voice});
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  const Voice* found = Find(voice);
  return found != nullptr && Live(*found);
}

void SilentAudioBackend::Update(VoiceId voice, const VoiceSettings& settings) {
  const Voice* found = Find(voice);
  if (found == nullptr || !Live(*found)) return;
  _voices[static_cast<size_t>(voice.slot)].settings = settings;
}

int SilentAudioBackend::Count(EventKind kind, const std::string& clip) const {
  // Counts only what the log still holds: events dropped by Record or ClearEvents are gone from
  // the total.
  return static_cast<int>(std::count_if(_events.begin(), _events.end(),
                                        [&](const Event& e) { return e.kind == kind && e.clip == clip; }));
}

int SilentAudioBackend::PlayingCount() const {
  return static_cast<int>(
      std::count_if(_voices.begin(), _voices.end(), [this](const Voice& v) { return Live(v); }));
}

const VoiceSettings* SilentAudioBackend::SettingsOf(VoiceId voice) const {
  const Voice* found = Find(voice);
  return found != nullptr && Live(*found) ? &found->settings : nullptr;
}

}  // namespace vellomar
