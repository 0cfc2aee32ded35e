/*
 * Keeps one list of behaviours per phase (frame, late frame, physics step) and runs the waits of
 * those listed when the phase's hook is called. A behaviour stores its own position in each list,
 * so joining and leaving need no search, but every change to a list must keep those positions
 * right. Lists, counters and sampled times are static and do not go away with the manager object.
 */
#include "framework/scene/async_manager.h"

#include "framework/core/log.h"
#include "framework/scene/async_behaviour.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace vellomar {

AsyncManager& AsyncManager::Initialize() {
  if (_instance != nullptr) return *_instance;
  Scene& scene = Scene::Active();
  GameObject& object = scene.CreateObject("AsyncManager");
  object.SetHidden(true);
  object.SetSurvivesSceneLoad(true);
  FrameCount = 1;
  FixedStepCount = 1;
  // Sampled now so that a wait requested before the first tick does not count from a stale value.
  // The full qualification is needed because the member Time hides the class.
  Time = static_cast<float>(::vellomar::Time::time());
  UnscaledTime = static_cast<float>(::vellomar::Time::unscaledTime());
  _updates.reserve(128);
  _lateUpdates.reserve(32);
  _fixedUpdates.reserve(32);
  AsyncManager& manager = object.AddComponent<AsyncManager>();
  _instance = &manager;
  Behaviour = &object.AddComponent<AsyncBehaviour>();
  return manager;
}

void AsyncManager::OnEnable() { scene().AddFrameSystem(*this, FrameOrder::AwaitableManager); }

void AsyncManager::OnDisable() { scene().RemoveFrameSystem(*this); }

void AsyncManager::OnDestroy() {
  // A manager other than the current one must not clear the shared pointers. This also makes a
  // second call, from the destructor, do nothing.
  if (_instance != this) return;
  _instance = nullptr;
  Behaviour = nullptr;
}

AsyncManager::~AsyncManager() { OnDestroy(); }

void AsyncManager::RegisterUpdate(IAsyncBehaviour& b) {
  Register(_updates, &IAsyncBehaviour::UpdateIndex, b);
}
void AsyncManager::RegisterLateUpdate(IAsyncBehaviour& b) {
  Register(_lateUpdates, &IAsyncBehaviour::LateUpdateIndex, b);
}
void AsyncManager::RegisterFixedUpdate(IAsyncBehaviour& b) {
  Register(_fixedUpdates, &IAsyncBehaviour::FixedUpdateIndex, b);
}
void AsyncManager::UnregisterUpdate(IAsyncBehaviour& b) {
  Unregister(_updates, &IAsyncBehaviour::UpdateIndex, b);
}
void AsyncManager::UnregisterLateUpdate(IAsyncBehaviour& b) {
  Unregister(_lateUpdates, &IAsyncBehaviour::LateUpdateIndex, b);
}
void AsyncManager::UnregisterFixedUpdate(IAsyncBehaviour& b) {
  Unregister(_fixedUpdates, &IAsyncBehaviour::FixedUpdateIndex, b);
}

void AsyncManager::Register(std::vector<IAsyncBehaviour*>& list, Index index, IAsyncBehaviour& behaviour) {
  if (behaviour.*index >= 0) return;
  behaviour.*index = static_cast<int32_t>(list.size());
  list.push_back(&behaviour);
}

void AsyncManager::Unregister(std::vector<IAsyncBehaviour*>& list, Index index, IAsyncBehaviour& behaviour) {
  const int32_t position = behaviour.*index;
  // The entry itself is compared as well, so an index that does not match the list cannot remove
  // another behaviour.
  if (position < 0 || static_cast<std::size_t>(position) >= list.size() || list[position] != &behaviour)
    return;
  RemoveAt(list, index, static_cast<std::size_t>(position));
}

// Constant time: the last entry moves into the hole and learns its new position.
void AsyncManager::RemoveAt(std::vector<IAsyncBehaviour*>& list, Index index, std::size_t position) {
  list[position]->*index = -1;
  // Removing A from [A, B, C] gives [C, B] with C's index 0. The last entry skips this step, which
  // would overwrite its -1 with a position.
  if (position + 1 < list.size()) {
    list[position] = list.back();
    list[position]->*index = static_cast<int32_t>(position);
  }
  list.pop_back();
}

void AsyncManager::Tick(std::vector<IAsyncBehaviour*>& list, Index index, Run run) {
  // The length is read afresh: behaviours that join during the pass are visited in it.
  std::size_t i = 0;
  while (i < list.size()) {
    IAsyncBehaviour* behaviour = list[i];
    const bool pending = (behaviour->*run)();
    // Only a behaviour still at i is stepped past. If A disables itself while running in [A, B,
    // C], C moves to 0 and i stays 0, so C runs next.
    if (i < list.size() && list[i] == behaviour) {
      if (pending) {
        ++i;
      } else {
        RemoveAt(list, index, i);  // examine the entry moved here
      }
      continue;
    }
    // It left during its own run (disabled by one of its actions); another entry may sit at i.
    if (!pending && behaviour->*index >= 0) Unregister(list, index, *behaviour);
  }
}

void AsyncManager::TickUpdate() {
  // Both clocks are sampled before the pass, so waits requested by its actions all count from the
  // same moment.
  Time = static_cast<float>(::vellomar::Time::time());
  UnscaledTime = static_cast<float>(::vellomar::Time::unscaledTime());
  Tick(_updates, &IAsyncBehaviour::UpdateIndex, &IAsyncBehaviour::RunUpdate);
  // Advanced after the pass: a one-frame wait requested during tick 10 records 11, the count the
  // next tick runs with.
  ++FrameCount;
}

void AsyncManager::TickLateUpdate() {
  // FrameCount is left alone, since TickUpdate advances it and a second step would count the frame
  // twice.
  Tick(_lateUpdates, &IAsyncBehaviour::LateUpdateIndex, &IAsyncBehaviour::RunLateUpdate);
}

void AsyncManager::TickFixedUpdate() {
  Tick(_fixedUpdates, &IAsyncBehaviour::FixedUpdateIndex, &IAsyncBehaviour::RunFixedUpdate);
  ++FixedStepCount;
}

}  // namespace vellomar
