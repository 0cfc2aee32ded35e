/*
 * Turns parameter values into a running clip and writes that clip's curves to transforms. Changes
 * to states, the default clip or parameters set _dirty, and the next Advance or OnEnable lets
 * ChooseState pick a clip. Enter binds the clip's tracks, puts values the clip leaves alone back
 * to rest and applies the first frame; Advance then moves _time, raises events and applies again.
 * Signal handlers may start another clip in the middle of this, so code that carries on after a
 * signal compares _epoch and stops when it changed.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace vellomar {
namespace {

// Enter asks only for single properties, having split Scale into x and y. Custom has no value to
// read, so it gives 0.
float Read(const Transform& t, AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::PositionX:
      return t.localPosition().x;
    case AnimatedProperty::PositionY:
      return t.localPosition().y;
    case AnimatedProperty::PositionZ:
      return t.localPosition().z;
    case AnimatedProperty::Rotation:
      return t.localRotation();
    case AnimatedProperty::ScaleX:
    case AnimatedProperty::Scale:
      return t.localScale().x;
    case AnimatedProperty::ScaleY:
      return t.localScale().y;
    case AnimatedProperty::Custom:
      break;
  }
  return 0.f;
}

void Write(Transform& t, AnimatedProperty property, float value) {
  Vec3 position = t.localPosition();
  Vec3 scale = t.localScale();
  switch (property) {
    case AnimatedProperty::PositionX:
      position.x = value;
      break;
    case AnimatedProperty::PositionY:
      position.y = value;
      break;
    case AnimatedProperty::PositionZ:
      position.z = value;
      break;
    case AnimatedProperty::Rotation:
      t.SetLocalRotation(value);
      return;
    case AnimatedProperty::ScaleX:
      scale.x = value;
      break;
    case AnimatedProperty::ScaleY:
      scale.y = value;
      break;
    case AnimatedProperty::Scale:
      scale.x = scale.y = value;
      break;
    case AnimatedProperty::Custom:
      return;
  }
  if (position != t.localPosition()) t.SetLocalPosition(position);
  if (scale != t.localScale()) t.SetLocalScale(scale);
}

// Whether a track driving `driven` also sets `property` (uniform scale covers x and y).
bool Covers(AnimatedProperty driven, AnimatedProperty property) {
  if (driven == property) return true;
  return driven == AnimatedProperty::Scale &&
         (property == AnimatedProperty::ScaleX || property == AnimatedProperty::ScaleY);
}

// In seconds: on a clip of length 1, a time of 0.999995 counts as the end and 0.99998 does not.
constexpr float kEndTolerance = 1e-5f;

}  // namespace

// The copied bindings and rest values still point at the original's targets until RemapReferences
// redirects them. _epoch starts at 0 again, which is enough because it is only compared within one
// call.
Animator::Animator(const Animator& other)
    : Cloneable<Animator>(other),
      _clips(other._clips),
      _states(other._states),
      _parameters(other._parameters),
      _defaultClip(other._defaultClip),
      _current(other._current),
      _chosenState(other._chosenState),
      _time(other._time),
      _endRaised(other._endRaised),
      _dirty(other._dirty),
      _speed(other._speed),
      _updateMode(other._updateMode),
      _bindings(other._bindings),
      _restValues(other._restValues) {}

void Animator::AddClip(AnimationClip clip) {
  const int existing = ClipIndex(clip.name);
  if (existing >= 0) {
    _clips[static_cast<size_t>(existing)] = std::move(clip);
    // The index stays the same, but the bindings belong to the old tracks and must be rebuilt.
    // Playback keeps its place up to the new length: at 0.8 s, a 0.5 s replacement continues at
    // 0.5.
    if (existing == _current) Enter(existing, std::min(_time, _clips[static_cast<size_t>(existing)].length));
    return;
  }
  _clips.push_back(std::move(clip));
  // A state or the default may already name this clip, so the choice is made again.
  _dirty = true;
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
  const int index = ClipIndex(name);
  return index >= 0 ? &_clips[static_cast<size_t>(index)] : nullptr;
}

int Animator::ClipIndex(std::string_view name) const {
  for (size_t i = 0; i < _clips.size(); ++i)
    if (_clips[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::AddState(std::string clipName, std::vector<AnimatorCondition> conditions) {
  _states.push_back({std::move(clipName), std::move(conditions)});
  _dirty = true;
}

void Animator::SetDefaultClip(std::string clipName) {
  _defaultClip = std::move(clipName);
  _dirty = true;
}

void Animator::AddInteger(std::string name, int initial) { AddParameter(std::move(name), false, initial); }
void Animator::AddBool(std::string name, bool initial) {
  AddParameter(std::move(name), true, initial ? 1 : 0);
}

void Animator::AddParameter(std::string name, bool isBool, int initial) {
  if (Parameter* existing = FindParameter(name)) {
    existing->isBool = isBool;
    existing->value = initial;
  } else {
    _parameters.push_back({std::move(name), isBool, initial});
  }
  _dirty = true;
}

Animator::Parameter* Animator::FindParameter(std::string_view name) {
  for (Parameter& parameter : _parameters)
    if (parameter.name == name) return &parameter;
  return nullptr;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
  return const_cast<Animator*>(this)->FindParameter(name);
}

void Animator::SetParameter(std::string_view name, bool isBool, int value) {
  Parameter* parameter = FindParameter(name);
  VM_WARN_FAIL_COND_MSG(parameter == nullptr || parameter->isBool != isBool,
                        "Animator on " + gameObject().name() + " has no " + (isBool ? "bool" : "integer") +
                            " parameter \"" + std::string(name) + "\"");
  // Setting the same value again must not cause a new choice, which could replace a clip started
  // by Play.
  if (parameter->value == value) return;
  parameter->value = value;
  _dirty = true;
}

void Animator::SetInteger(std::string_view name, int value) { SetParameter(name, false, value); }
void Animator::SetBool(std::string_view name, bool value) { SetParameter(name, true, value ? 1 : 0); }

int Animator::GetInteger(std::string_view name) const {
  const Parameter* parameter = FindParameter(name);
  return parameter && !parameter->isBool ? parameter->value : 0;
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* parameter = FindParameter(name);
  return parameter && parameter->isBool && parameter->value != 0;
}

void Animator::ChooseState() {
  _dirty = false;
  int chosen = -1;
  for (size_t s = 0; s < _states.size() && chosen < 0; ++s) {
    // A state without conditions holds at once and hides those added after it. A missing
    // parameter, or one of the other kind, fails its condition.
    const bool all = std::all_of(_states[s].conditions.begin(), _states[s].conditions.end(),
                                 [this](const AnimatorCondition& condition) {
                                   const Parameter* parameter = FindParameter(condition.parameter);
                                   return parameter && parameter->isBool == condition.isBool &&
                                          condition.value == parameter->value;
                                 });
    if (all) chosen = static_cast<int>(s);
  }
  const std::string& clipName = chosen >= 0 ? _states[static_cast<size_t>(chosen)].clip : _defaultClip;
  const int clip = clipName.empty() ? -1 : ClipIndex(clipName);
  // The same state and clip keep playing instead of starting over. Both are compared: after Play
  // the clip may differ, and two states may share one clip, which then restarts when the state
  // changes.
  if (chosen == _chosenState && clip == _current) return;
  _chosenState = chosen;
  if (clip < 0 && !clipName.empty())
    Log::Warning("Animator on " + gameObject().name() + " has no clip \"" + clipName + "\"");
  Enter(clip, 0.f);
}

void Animator::Play(std::string_view clipName, float normalizedTime) {
  const int clip = ClipIndex(clipName);
  VM_WARN_FAIL_COND_MSG(
      clip < 0, "Animator on " + gameObject().name() + " has no clip \"" + std::string(clipName) + "\"");
  if (_dirty) ChooseState();  // parameters set before Play don't override it on the next frame
  const float length = _clips[static_cast<size_t>(clip)].length;
  Enter(clip, std::clamp(normalizedTime, 0.f, 1.f) * length);
}

// Rest values must be read before Apply writes the new clip, and _current, _time and _endRaised
// must be set before handlers run, as a handler may call Play.
void Animator::Enter(int clipIndex, float time) {
  ++_epoch;
  // Bind the new clip's tracks and note the rest value of anything driven for the first time.
  std::vector<Binding> bindings;
  if (clipIndex >= 0) {
    for (const AnimationTrack& track : _clips[static_cast<size_t>(clipIndex)].tracks) {
      Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
      if (target == nullptr)
        Log::Warning("Animator on " + gameObject().name() + " finds nothing at \"" + track.path + "\"");
      // A missing target still gets its entry, so bindings[i] belongs to tracks[i].
      bindings.push_back({target});
      // A setter's value cannot be read back, so Custom tracks have no rest value to return to.
      if (target == nullptr || track.property == AnimatedProperty::Custom) continue;
      for (AnimatedProperty p :
           {AnimatedProperty::PositionX, AnimatedProperty::PositionY, AnimatedProperty::PositionZ,
            AnimatedProperty::Rotation, AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
        if (!Covers(track.property, p)) continue;
        // Noted only once: if a pulse has left a scale of 1 at 1.2, reading it again would make
        // 1.2 the rest value.
        const bool known = std::any_of(_restValues.begin(), _restValues.end(), [&](const RestValue& r) {
          return r.target == target && r.property == p;
        });
        if (!known) _restValues.push_back({target, p, Read(*target, p)});
      }
    }
  }
  // What the new clip leaves alone returns to rest.
  for (const RestValue& rest : _restValues) {
    bool driven = false;
    if (clipIndex >= 0) {
      const auto& tracks = _clips[static_cast<size_t>(clipIndex)].tracks;
      for (size_t i = 0; i < tracks.size() && !driven; ++i)
        driven = bindings[i].target == rest.target && Covers(tracks[i].property, rest.property);
    }
    if (!driven && !rest.target->destroyed()) Write(*rest.target, rest.property, rest.value);
  }
  _bindings = std::move(bindings);
  _current = clipIndex;
  _time = time;
  _endRaised = false;
  if (_current < 0) return;
  Apply();
  // RaiseEvents leaves out the start of its range, so events at 0 are raised here.
  if (time == 0.f) {
    const uint32_t epoch = _epoch;
    for (const AnimationEvent& event : _clips[static_cast<size_t>(_current)].events) {
      if (event.time > 0.f) continue;
      OnEvent.Invoke(event.name);
      if (_epoch != epoch) return;
    }
  }
}

void Animator::Apply() {
  if (_current < 0) return;
  const AnimationClip& clip = _clips[static_cast<size_t>(_current)];
  for (size_t i = 0; i < clip.tracks.size() && i < _bindings.size(); ++i) {
    Transform* target = _bindings[i].target;
    if (target == nullptr) continue;
    const AnimationTrack& track = clip.tracks[i];
    const float value = track.curve.Evaluate(_time);
    if (track.property == AnimatedProperty::Custom) {
      if (track.setter) track.setter(target->gameObject(), value);
    } else {
      Write(*target, track.property, value);
    }
  }
}

// Events in (from, to]. Returns false when a handler started another clip.
bool Animator::RaiseEvents(float from, float to) {
  const uint32_t epoch = _epoch;
  // A copy: a handler may replace the clip list's entry.
  const std::vector<AnimationEvent> events = _clips[static_cast<size_t>(_current)].events;
  for (const AnimationEvent& event : events) {
    // With steps from 0.4 to 0.5 and from 0.5 to 0.6, an event at 0.5 is raised once, by the
    // first. Events follow the list's order, not their times.
    if (event.time <= from || event.time > to) continue;
    OnEvent.Invoke(event.name);
    if (_epoch != epoch) return false;
  }
  return true;
}

void Animator::Advance(float seconds) {
  if (_dirty) ChooseState();
  if (_current < 0) return;
  const float step = seconds * _speed;
  // Zero steps, as in a pause, and negative speeds move nothing; a clip chosen above still shows
  // its first frame.
  if (!(step > 0.f)) return;
  const uint32_t epoch = _epoch;
  const AnimationClip& clip = _clips[static_cast<size_t>(_current)];
  // Copied because handlers below may add or replace clips, which would invalidate `clip`.
  const std::string name = clip.name;
  const float length = clip.length;
  // A looping clip of length 0 takes this path too, since wrapping by 0 would never shorten `to`.
  if (!clip.loop || length <= 0.f) {
    if (_endRaised) return;  // holding the last frame
    // Frame deltas summed in float fall a hair short of a whole second: snap within a tolerance.
    float to = std::min(_time + step, std::max(length, 0.f));
    if (to + kEndTolerance >= length) to = std::max(length, 0.f);
    if (!RaiseEvents(_time, to)) return;
    _time = to;
    Apply();
    if (_time >= length) {
      // Set before the signal: a handler that calls Play clears it for the new clip, and setting
      // it afterwards would mark that clip as ended.
      _endRaised = true;
      OnClipEnd.Invoke(name);
    }
    return;
  }
  float from = _time;
  float to = _time + step;
  // A long stall wraps a bounded number of times; the rest of it is skipped over.
  constexpr int kMaxWraps = 16;
  // Length 1, from 0.8 with a step of 0.5: `to` is 1.3, events in (0.8, 1] and the end are raised,
  // then 0.3 is left and (0, 0.3] follows below.
  for (int wraps = 0; to + kEndTolerance >= length; ++wraps) {
    if (wraps == kMaxWraps) {
      // With length 1 and `to` at 20.25, 16 ends are raised, 4.25 remains and playback goes on at
      // 0.25.
      to = std::fmod(to, length);
      break;
    }
    if (!RaiseEvents(from, length)) return;
    OnClipEnd.Invoke(name);
    if (_epoch != epoch) return;
    // The tolerance can wrap from just short of the length, which would give a negative time.
    to = std::max(to - length, 0.f);
    from = 0.f;
  }
  if (!RaiseEvents(from, to)) return;
  _time = to;
  Apply();
}

// Points into _clips, so hold it no longer than the next AddClip.
const AnimationClip* Animator::currentClip() const {
  return _current >= 0 ? &_clips[static_cast<size_t>(_current)] : nullptr;
}

std::string_view Animator::currentClipName() const {
  return _current >= 0 ? std::string_view(_clips[static_cast<size_t>(_current)].name) : std::string_view{};
}

float Animator::normalizedTime() const {
  const AnimationClip* clip = currentClip();
  return clip && clip->length > 0.f ? _time / clip->length : (clip ? 1.f : 0.f);
}

bool Animator::isPlaying() const {
  const AnimationClip* clip = currentClip();
  // Inside an OnClipEnd handler, a clip that does not loop already reads as ended.
  return clip != nullptr && (clip->loop || !_endRaised);
}

void Animator::OnEnable() {
  // A pending choice is made at once, so the first frame is applied without waiting for Update.
  if (_dirty) ChooseState();
}

void Animator::Update() {
  Advance(_updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::RemapReferences(const CloneContext& context) {
  // Both lists need it, or the clone would write to the original's transforms.
  for (Binding& binding : _bindings) context.Remap(binding.target);
  for (RestValue& rest : _restValues) context.Remap(rest.target);
}

}  // namespace vellomar
