#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/async_operation.h"
#include "framework/scene/async_awaiter.h"
#include "framework/scene/continuation_queue.h"
#include "framework/scene/continuations.h"
#include "framework/scene/custom_yield_instruction.h"
#include "platform/scene/component.h"

namespace vellomar {

// What the async manager ticks. The indices are the object's positions in the manager's lists
// while it is registered there (-1 otherwise); each Run returns whether anything was pending.
class IAsyncBehaviour {
 public:
  virtual ~IAsyncBehaviour() = default;
  virtual bool RunUpdate() = 0;
  virtual bool RunLateUpdate() = 0;
  virtual bool RunFixedUpdate() = 0;

  int32_t UpdateIndex = -1;
  int32_t LateUpdateIndex = -1;
  int32_t FixedUpdateIndex = -1;
};

// A component that offers awaitable waits. It is in the manager's list for a phase while it
// has waits pending in that phase and is enabled; it leaves one tick after its last wait
// completed. Disabling it freezes its waits, enabling resumes them; a destroyed behaviour's
// waits never complete. A subclass that overrides OnEnable or OnDisable calls the base's.
class AsyncBehaviour : public Component, public IAsyncBehaviour {
 public:
  AsyncBehaviour();
  // A copy has the settings only, never the pending waits.
  AsyncBehaviour(const AsyncBehaviour& other);
  ~AsyncBehaviour() override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<AsyncBehaviour>(*this); }

  AsyncAwaiter<FrameContinuation> NextUpdate() { return Updates(1); }
  AsyncAwaiter<FrameContinuation> Updates(int32_t framesToWait);
  AsyncAwaiter<FrameContinuation> NextLateUpdate() { return LateUpdates(1); }
  AsyncAwaiter<FrameContinuation> LateUpdates(int32_t framesToWait);
  AsyncAwaiter<FixedContinuation> NextFixedUpdate() { return FixedUpdates(1); }
  AsyncAwaiter<FixedContinuation> FixedUpdates(uint32_t stepsToWait);
  // Scaled time: stands still while the time scale is 0.
  AsyncAwaiter<TimeContinuation> Seconds(float secondsToWait);
  AsyncAwaiter<UnscaledTimeContinuation> SecondsUnscaled(float secondsToWait);
  // The first frame tick at which the condition holds (Until) or fails (While).
  AsyncAwaiter<ConditionContinuation> Until(std::function<bool()> condition);
  AsyncAwaiter<ConditionContinuation> While(std::function<bool()> condition);
  // The first frame tick at which the object stops asking to wait; a null one completes at once.
  AsyncAwaiter<CustomContinuation> Custom(std::shared_ptr<const CustomYieldInstruction> instruction);
  // The first frame tick at which the operation is done; a null one completes at once.
  AsyncAwaiter<AsyncOpContinuation> AsyncOp(std::shared_ptr<const AsyncOperation> op);

  bool RunUpdate() override;
  bool RunLateUpdate() override;
  bool RunFixedUpdate() override;

  void OnEnable() override;
  void OnDisable() override;

  bool hasUpdates = false;
  bool hasLateUpdates = false;
  bool hasFixedUpdates = false;

 private:
  enum class Phase { Update, Late, Fixed };
  void Want(Phase phase);
  void Leave();

  ContinuationQueue<FrameContinuation> _frameQueue;
  ContinuationQueue<TimeContinuation> _timeQueue;
  ContinuationQueue<UnscaledTimeContinuation> _unscaledTimeQueue;
  ContinuationQueue<ConditionContinuation> _conditionQueue;
  ContinuationQueue<CustomContinuation> _customQueue;
  ContinuationQueue<AsyncOpContinuation> _asyncOpQueue;
  ContinuationQueue<FrameContinuation> _lateFrameQueue;
  ContinuationQueue<FixedContinuation> _fixedQueue;

  AwaiterChannel<FrameContinuation> _updateChannel{_frameQueue};
  AwaiterChannel<FixedContinuation> _fixedUpdateChannel{_fixedQueue};
  AwaiterChannel<FrameContinuation> _lateUpdateChannel{_lateFrameQueue};
  AwaiterChannel<ConditionContinuation> _conditionChannel{_conditionQueue};
  AwaiterChannel<UnscaledTimeContinuation> _unscaledTimeChannel{_unscaledTimeQueue};
  AwaiterChannel<TimeContinuation> _timeChannel{_timeQueue};
  AwaiterChannel<CustomContinuation> _customChannel{_customQueue};
  AwaiterChannel<AsyncOpContinuation> _asyncOpChannel{_asyncOpQueue};

 public:
  const AsyncAwaiter<FrameContinuation> updateAwaiter{_updateChannel};
  const AsyncAwaiter<FixedContinuation> fixedUpdateAwaiter{_fixedUpdateChannel};
  const AsyncAwaiter<FrameContinuation> lateUpdateAwaiter{_lateUpdateChannel};
  const AsyncAwaiter<ConditionContinuation> conditionAwaiter{_conditionChannel};
  const AsyncAwaiter<UnscaledTimeContinuation> unscaledTimeAwaiter{_unscaledTimeChannel};
  const AsyncAwaiter<TimeContinuation> timeAwaiter{_timeChannel};
  const AsyncAwaiter<CustomContinuation> customAwaiter{_customChannel};
  const AsyncAwaiter<AsyncOpContinuation> asyncOpAwaiter{_asyncOpChannel};

  // Ticked per frame in this order.
  const std::array<IContinuationQueue*, 6> updateQueues{&_frameQueue,     &_timeQueue,   &_unscaledTimeQueue,
                                                        &_conditionQueue, &_customQueue, &_asyncOpQueue};
  const std::array<IContinuationQueue*, 1> lateUpdateQueues{&_lateFrameQueue};
  const std::array<IContinuationQueue*, 1> fixedUpdateQueues{&_fixedQueue};
};

}  // namespace vellomar
