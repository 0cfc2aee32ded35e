#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/frame_system.h"

namespace vellomar {

class AsyncBehaviour;
class IAsyncBehaviour;

// Ticks the pending waits of every async behaviour: once per frame after the components'
// Update, once after their LateUpdate, and once after each physics step. Only behaviours with
// something pending are in its lists, so idle ones cost nothing. Its state is process-wide.
class AsyncManager final : public Component, public IFrameSystem {
 public:
  static inline int32_t FrameCount = 1;       // plus one at the end of every frame's tick
  static inline uint32_t FixedStepCount = 1;  // plus one at the end of every physics step's tick
  static inline float Time = 0.f;             // scaled time, sampled at the start of each frame's tick
  static inline float UnscaledTime = 0.f;     // real time, sampled with Time
  // The shared behaviour Await uses; null until Initialize.
  static inline AsyncBehaviour* Behaviour = nullptr;

  // Creates the hidden, persistent "AsyncManager" object in the active scene; once, at start-up
  // before the first scene loads. A second call returns the manager already there.
  static AsyncManager& Initialize();
  static bool IsInitialized() { return _instance != nullptr; }

  static void RegisterUpdate(IAsyncBehaviour& behaviour);
  static void RegisterLateUpdate(IAsyncBehaviour& behaviour);
  static void RegisterFixedUpdate(IAsyncBehaviour& behaviour);
  static void UnregisterUpdate(IAsyncBehaviour& behaviour);
  static void UnregisterLateUpdate(IAsyncBehaviour& behaviour);
  static void UnregisterFixedUpdate(IAsyncBehaviour& behaviour);

  // Behaviours with pending waits in each phase (tests, benchmarks).
  static int UpdateCount() { return static_cast<int>(_updates.size()); }
  static int LateUpdateCount() { return static_cast<int>(_lateUpdates.size()); }
  static int FixedUpdateCount() { return static_cast<int>(_fixedUpdates.size()); }

  void TickUpdate();
  void TickLateUpdate();
  void TickFixedUpdate();

  ~AsyncManager() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void PostUpdate() override { TickUpdate(); }
  void PostLateUpdate() override { TickLateUpdate(); }
  void AfterFixedStep() override { TickFixedUpdate(); }

 private:
  using Index = int32_t IAsyncBehaviour::*;
  using Run = bool (IAsyncBehaviour::*)();
  static void Register(std::vector<IAsyncBehaviour*>& list, Index index, IAsyncBehaviour& behaviour);
  static void Unregister(std::vector<IAsyncBehaviour*>& list, Index index, IAsyncBehaviour& behaviour);
  static void RemoveAt(std::vector<IAsyncBehaviour*>& list, Index index, std::size_t position);
  static void Tick(std::vector<IAsyncBehaviour*>& list, Index index, Run run);

  static inline AsyncManager* _instance = nullptr;
  static inline std::vector<IAsyncBehaviour*> _updates;
  static inline std::vector<IAsyncBehaviour*> _lateUpdates;
  static inline std::vector<IAsyncBehaviour*> _fixedUpdates;
};

}  // namespace vellomar
