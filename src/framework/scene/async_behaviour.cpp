/*
 * Gives a component awaitable waits. Each wait method marks its phase as wanted and files a record
 * in the channel of its kind; awaiting the returned awaiter adds the action and moves the record
 * to a queue. The manager then calls the Run method of the phase, which ticks the queues and
 * reports whether the behaviour should stay listed. The has flags remember wanted phases while it
 * is disabled, and the indices tell whether it is listed now.
 */
#include "framework/scene/async_behaviour.h"

#include <utility>

#include "framework/scene/async_manager.h"

namespace vellomar {
namespace {

template <std::size_t N>
bool RunQueues(const std::array<IContinuationQueue*, N>& queues) {
  bool pending = false;
  for (IContinuationQueue* queue : queues) {
    if (queue->Empty()) continue;
    // Set before the tick, so a queue that this tick empties still counts. A routine that asks for
    // its next wait on resuming therefore keeps its place in the manager's list.
    pending = true;
    queue->RunUpdate();
  }
  return pending;
}

}  // namespace

AsyncBehaviour::AsyncBehaviour() = default;

// The IAsyncBehaviour part is built fresh, so the indices start at -1; copied ones would claim the
// original's places in the manager's lists.
AsyncBehaviour::AsyncBehaviour(const AsyncBehaviour& other) : Component(other), IAsyncBehaviour() {}

// The manager holds plain pointers, so the object must be off its lists before it goes.
AsyncBehaviour::~AsyncBehaviour() { Leave(); }

AsyncAwaiter<FrameContinuation> AsyncBehaviour::Updates(int32_t framesToWait) {
  Want(Phase::Update);
  // Stored as an absolute frame number: at FrameCount 10, a wait of 3 frames records 13.
  _updateChannel.Request({AsyncManager::FrameCount + framesToWait, {}});
  return updateAwaiter;
}

AsyncAwaiter<FrameContinuation> AsyncBehaviour::LateUpdates(int32_t framesToWait) {
  Want(Phase::Late);
  _lateUpdateChannel.Request({AsyncManager::FrameCount + framesToWait, {}});
  return lateUpdateAwaiter;
}

AsyncAwaiter<FixedContinuation> AsyncBehaviour::FixedUpdates(uint32_t stepsToWait) {
  Want(Phase::Fixed);
  _fixedUpdateChannel.Request({AsyncManager::FixedStepCount + stepsToWait, {}});
  return fixedUpdateAwaiter;
}

AsyncAwaiter<TimeContinuation> AsyncBehaviour::Seconds(float secondsToWait) {
  Want(Phase::Update);
  // Counts from the manager's last sample, not from the clock at this moment: a sample of 2.0 and
  // a wait of 1.5 record 3.5.
  _timeChannel.Request({AsyncManager::Time + secondsToWait, {}});
  return timeAwaiter;
}

AsyncAwaiter<UnscaledTimeContinuation> AsyncBehaviour::SecondsUnscaled(float secondsToWait) {
  Want(Phase::Update);
  _unscaledTimeChannel.Request({AsyncManager::UnscaledTime + secondsToWait, {}});
  return unscaledTimeAwaiter;
}

AsyncAwaiter<ConditionContinuation> AsyncBehaviour::Until(std::function<bool()> condition) {
  Want(Phase::Update);
  _conditionChannel.Request({std::move(condition), {}, {}});
  return conditionAwaiter;
}

AsyncAwaiter<ConditionContinuation> AsyncBehaviour::While(std::function<bool()> condition) {
  // An empty condition counts as failed, which ends the wait; calling it would throw.
  return Until([condition = std::move(condition)] { return !condition || !condition(); });
}

AsyncAwaiter<CustomContinuation> AsyncBehaviour::Custom(
    std::shared_ptr<const CustomYieldInstruction> instruction) {
  Want(Phase::Update);
  _customChannel.Request({std::move(instruction), {}});
  return customAwaiter;
}

AsyncAwaiter<AsyncOpContinuation> AsyncBehaviour::AsyncOp(std::shared_ptr<const AsyncOperation> op) {
  Want(Phase::Update);
  _asyncOpChannel.Request({std::move(op), {}});
  return asyncOpAwaiter;
}

// A request whose action is not attached yet (from another thread, say) keeps the phase
// pending: leaving now would strand the record once it is attached.
bool AsyncBehaviour::RunUpdate() {
  // Read before the queues run. Attaching moves a record from channel to queue, so one missed here
  // is already in its queue; in the opposite order, a record moving in between could be missed in
  // both.
  const bool requested = _updateChannel.HasRequests() || _timeChannel.HasRequests() ||
                         _unscaledTimeChannel.HasRequests() || _conditionChannel.HasRequests() ||
                         _customChannel.HasRequests() || _asyncOpChannel.HasRequests();
  // RunQueues stands first so that an open request cannot make || skip the tick.
  return hasUpdates = RunQueues(updateQueues) || requested;
}

bool AsyncBehaviour::RunLateUpdate() {
  const bool requested = _lateUpdateChannel.HasRequests();
  return hasLateUpdates = RunQueues(lateUpdateQueues) || requested;
}

bool AsyncBehaviour::RunFixedUpdate() {
  const bool requested = _fixedUpdateChannel.HasRequests();
  return hasFixedUpdates = RunQueues(fixedUpdateQueues) || requested;
}

void AsyncBehaviour::Want(Phase phase) {
  // Registered only while enabled; a disabled behaviour keeps the flag and joins on OnEnable.
  const bool active = isActiveAndEnabled();
  switch (phase) {
    case Phase::Update:
      hasUpdates = true;
      if (active && UpdateIndex < 0) AsyncManager::RegisterUpdate(*this);
      break;
    case Phase::Late:
      hasLateUpdates = true;
      if (active && LateUpdateIndex < 0) AsyncManager::RegisterLateUpdate(*this);
      break;
    case Phase::Fixed:
      hasFixedUpdates = true;
      if (active && FixedUpdateIndex < 0) AsyncManager::RegisterFixedUpdate(*this);
      break;
  }
}

void AsyncBehaviour::OnEnable() {
  if (hasUpdates && UpdateIndex < 0) AsyncManager::RegisterUpdate(*this);
  if (hasLateUpdates && LateUpdateIndex < 0) AsyncManager::RegisterLateUpdate(*this);
  if (hasFixedUpdates && FixedUpdateIndex < 0) AsyncManager::RegisterFixedUpdate(*this);
}

void AsyncBehaviour::OnDisable() { Leave(); }

// Flags and queues stay as they are, which is what lets OnEnable join the same phases again.
void AsyncBehaviour::Leave() {
  if (UpdateIndex >= 0) AsyncManager::UnregisterUpdate(*this);
  if (LateUpdateIndex >= 0) AsyncManager::UnregisterLateUpdate(*this);
  if (FixedUpdateIndex >= 0) AsyncManager::UnregisterFixedUpdate(*this);
}

}  // namespace vellomar
