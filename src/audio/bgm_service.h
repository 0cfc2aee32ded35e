#pragma once

#include <cstdint>

#include "audio/audio_name.h"
#include "audio/bgm_runtime_state.h"
#include "framework/core/high_speed_array.h"
#include "framework/core/service_provider.h"

namespace vellomar {

// Which music should play, per name, in layers: starting one piece of a layer stops the others.
// The scene's BGMPacks follow their entries. Entries are never removed.
class BGMService final : public IService {
 public:
  static constexpr int32_t NotSharedLayer = -1;

  BGMService() : _states(32) {}

  void Preprocess() override {}
  void Postprocess() override {}

  // A layer of 0 or more (re)assigns the music's layer; a negative one leaves it.
  void RegisterBGM(const AudioName& name, int32_t layer);
  // Marks the music active and the rest of its layer inactive; an unknown name gets an
  // unshared entry.
  void Play(const AudioName& audioName);
  void Stop(const AudioName& audioName);
  bool IsPlaying(const AudioName& name) const { return IsPlaying(name.Hash()); }
  bool IsPlaying(int32_t nameHash) const;

  const HighSpeedArray<BGMRuntimeState>& states() const { return _states; }

 private:
  int32_t IndexOf(int32_t hash) const;

  HighSpeedArray<BGMRuntimeState> _states;
  // Arguments of the search predicates; meaningless between calls.
  mutable int32_t _hash = 0;
  int32_t _layer = NotSharedLayer;
};

}  // namespace vellomar
