/*
 * Keeps one entry per music name hash, saying whether it should play; the sound itself is left to
 * the packs that poll these entries.
 */
#include "audio/bgm_service.h"

namespace vellomar {

int32_t BGMService::IndexOf(int32_t hash) const {
  _hash = hash;
  return _states.IndexOf([this](const BGMRuntimeState& state) { return state.Hash == _hash; });
}

void BGMService::RegisterBGM(const AudioName& name, int32_t layer) {
  const int32_t hash = name.Hash();
  const int32_t index = IndexOf(hash);
  if (index < 0) {
    _states.Add(BGMRuntimeState{hash, false, layer});
    return;
  }
  // A track played before it was registered has an unshared entry; this gives it its layer and
  // leaves it active.
  if (layer >= 0) _states[index].Layer = layer;
}

void BGMService::Play(const AudioName& audioName) {
  const int32_t hash = audioName.Hash();
  const int32_t index = IndexOf(hash);
  if (index < 0) {
    _states.Add(BGMRuntimeState{hash, true, NotSharedLayer});
    return;
  }
  _layer = _states[index].Layer;
  if (_layer != NotSharedLayer) {
    _states.ForEach([this](BGMRuntimeState& state) {
      if (state.Layer == _layer) state.Active = false;
    });
  }
  // Must come after the loop, which also clears this track because it belongs to its own layer.
  _states[index].Active = true;
}

void BGMService::Stop(const AudioName& audioName) {
  const int32_t index = IndexOf(audioName.Hash());
  if (index >= 0) _states[index].Active = false;
}

bool BGMService::IsPlaying(int32_t nameHash) const {
  const int32_t index = IndexOf(nameHash);
  return index >= 0 && _states[index].Active;
}

}  // namespace vellomar
