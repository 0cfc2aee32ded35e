/*
 * Keeps one record for each named UI state and finds it by the hash of the name. Look-ups hand
 * their arguments to the predicates through members, so even the const ones write to the service
 * and must not overlap.
 */
#include "ui_states/ui_state_service.h"

namespace vellomar {

int32_t UIStateService::IndexOf(const UIStateAsset& state) const {
  _proc = state.Hash();
  return _states.IndexOf([this](const RuntimeState& record) { return record.Asset.Hash() == _proc; });
}

const RuntimeState* UIStateService::Find(const UIStateAsset& state) const {
  const int32_t index = IndexOf(state);
  return index >= 0 ? &_states[index] : nullptr;
}

// A new state starts inactive; registering a known one again leaves its Active flag alone.
void UIStateService::RegisterState(const UIStateAsset& state, int32_t layer) {
  const int32_t index = IndexOf(state);
  if (index < 0) {
    _states.Add(RuntimeState{state, false, layer});
    return;
  }
  if (layer >= 0) _states[index].Layer = layer;
}

void UIStateService::SetState(const UIStateAsset& state, bool isActive) {
  const int32_t index = IndexOf(state);
  if (index < 0) {
    _states.Add(RuntimeState{state, isActive, NotSharedLayer});
    return;
  }
  _layer = _states[index].Layer;
  if (_layer != NotSharedLayer) {
    _states.ForEach([this](RuntimeState& record) {
      if (record.Layer == _layer) record.Active = false;
    });
  }
  // This write must follow the clearing, which covers this state too. With Menu on in layer 0,
  // setting Game on clears both, then turns Game on; setting Game off leaves the whole layer off.
  _states[index].Active = isActive;
}

bool UIStateService::IsStateActive(const UIStateAsset& state) const {
  const RuntimeState* record = Find(state);
  return record != nullptr && record->Active;
}

bool UIStateService::IsAnyStateActive(std::span<const UIStateAsset> states) const {
  _procs = states;
  return _states.Any([this](const RuntimeState& record) {
    if (!record.Active) return false;
    for (const UIStateAsset& state : _procs)
      if (state.Hash() == record.Asset.Hash()) return true;
    return false;
  });
}

}  // namespace vellomar
