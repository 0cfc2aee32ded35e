#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/signal.h"
#include "platform/anim/animation_clip.h"
#include "platform/scene/component.h"

namespace vellomar {

enum class AnimatorUpdateMode {
  Normal,        // scaled time: stops while the game is paused
  UnscaledTime,  // real time: menus that animate during a pause
};

// A condition on a parameter, for choosing a state.
struct AnimatorCondition {
  std::string parameter;
  bool isBool = false;
  int value = 0;  // the integer wanted, or 0/1 for a boolean

  static AnimatorCondition Int(std::string name, int equals) { return {std::move(name), false, equals}; }
  static AnimatorCondition Bool(std::string name, bool is) { return {std::move(name), true, is ? 1 : 0}; }
};

// Plays clips on its object's subtree. Named int and bool parameters choose the clip: the first
// state (in the order added) whose conditions all hold plays, else the default clip; a state is
// re-chosen when a parameter changes value, and a newly chosen clip starts from its beginning.
// Play(name) starts a clip directly; it plays until a parameter change chooses again.
//
// A clip that does not loop holds its last frame at the end and raises OnClipEnd once; a looping
// clip raises it at every wrap. Values a new clip does not drive go back to their rest values
// (those before the animator first drove them), so a stopped pulse leaves no scale behind.
class Animator : public Cloneable<Animator> {
 public:
  Animator() = default;
  // Copies clips, states, parameters and playback; not the handlers of the signals.
  Animator(const Animator& other);

  // Authoring. A clip with the name of an existing one replaces it.
  void AddClip(AnimationClip clip);
  const AnimationClip* FindClip(std::string_view name) const;
  void AddState(std::string clipName, std::vector<AnimatorCondition> conditions);
  // Played when no state's conditions hold; none when empty.
  void SetDefaultClip(std::string clipName);
  void AddInteger(std::string name, int initial = 0);
  void AddBool(std::string name, bool initial = false);

  // Unknown names are refused with a log line (an authoring mistake, never a crash).
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const { return FindParameter(name) != nullptr; }

  // Starts `clipName` at normalizedTime (0..1 of its length). An unknown clip is logged and ignored.
  void Play(std::string_view clipName, float normalizedTime = 0.f);
  // Moves playback by `seconds` of animator time (times speed); Update calls it each frame.
  void Advance(float seconds);

  const AnimationClip* currentClip() const;
  std::string_view currentClipName() const;
  float time() const { return _time; }  // seconds into the current clip
  float normalizedTime() const;
  // Playing a clip that has not reached its end (looping clips never do).
  bool isPlaying() const;

  float speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  AnimatorUpdateMode updateMode() const { return _updateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

  // Clip name, once per end (every wrap of a looping clip).
  Signal<std::string> OnClipEnd;
  // Event name, as playback passes each event of the clip.
  Signal<std::string> OnEvent;

  void OnEnable() override;
  void Update() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  struct Parameter {
    std::string name;
    bool isBool = false;
    int value = 0;
  };
  struct State {
    std::string clip;
    std::vector<AnimatorCondition> conditions;
  };
  struct Binding {  // a track's target, resolved when its clip starts
    Transform* target = nullptr;
  };
  struct RestValue {
    Transform* target = nullptr;
    AnimatedProperty property;
    float value;
  };

  Parameter* FindParameter(std::string_view name);
  const Parameter* FindParameter(std::string_view name) const;
  void AddParameter(std::string name, bool isBool, int initial);
  void SetParameter(std::string_view name, bool isBool, int value);
  void ChooseState();
  void Enter(int clipIndex, float time);
  void Apply();
  bool RaiseEvents(float from, float to);
  int ClipIndex(std::string_view name) const;

  std::vector<AnimationClip> _clips;
  std::vector<State> _states;
  std::vector<Parameter> _parameters;
  std::string _defaultClip;
  int _current = -1;      // index into _clips
  uint32_t _epoch = 0;    // counts clip starts, so a handler that starts another clip is noticed
  int _chosenState = -2;  // -1: default clip; -2: nothing chosen yet
  float _time = 0.f;
  bool _endRaised = false;
  bool _dirty = true;
  float _speed = 1.f;
  AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
  std::vector<Binding> _bindings;  // one per track of the current clip
  std::vector<RestValue> _restValues;
};

}  // namespace vellomar
