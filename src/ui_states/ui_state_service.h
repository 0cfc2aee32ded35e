#pragma once

#include <cstdint>
#include <span>

#include "framework/core/high_speed_array.h"
#include "framework/core/service_provider.h"
#include "ui_states/runtime_state.h"
#include "ui_states/ui_state_asset.h"

namespace vellomar {

// The set of named UI states that decides which screens show. States of one layer exclude each
// other: activating one deactivates the rest of its layer. States are never forgotten.
class UIStateService final : public IService {
 public:
  static constexpr int32_t NotSharedLayer = -1;

  UIStateService() : _states(100) {}

  void Preprocess() override {}
  void Postprocess() override {}

  // Makes the state known; a layer of 0 or more (re)assigns its layer, a negative one leaves it.
  void RegisterState(const UIStateAsset& state, int32_t layer);
  // Clears the state's layer, then sets the state. An unknown state is added, unshared, and
  // nothing else changes.
  void SetState(const UIStateAsset& state, bool isActive);
  bool IsStateActive(const UIStateAsset& state) const;
  bool IsAnyStateActive(std::span<const UIStateAsset> states) const;

  // The record of a state, or nullptr when unknown (tools, tests).
  const RuntimeState* Find(const UIStateAsset& state) const;
  const HighSpeedArray<RuntimeState>& states() const { return _states; }

 private:
  int32_t IndexOf(const UIStateAsset& state) const;

  HighSpeedArray<RuntimeState> _states;
  // Arguments of the search predicates; meaningless between calls.
  mutable int32_t _proc = 0;
  mutable std::span<const UIStateAsset> _procs;
  int32_t _layer = NotSharedLayer;
};

}  // namespace vellomar
