#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/async_operation.h"
#include "framework/scene/async_manager.h"
#include "framework/scene/custom_yield_instruction.h"

namespace vellomar {

// The wait records the async behaviours queue: a wait value, and the action that resumes the
// waiting routine. IsDue() tells whether the record has come due at the manager's current tick.

struct FrameContinuation {
  int32_t waitForFrame = 0;
  std::function<void()> continuation;
  bool IsDue() const { return AsyncManager::FrameCount >= waitForFrame; }
};

struct FixedContinuation {
  uint32_t waitForStep = 0;
  std::function<void()> continuation;
  bool IsDue() const { return AsyncManager::FixedStepCount >= waitForStep; }
};

struct TimeContinuation {
  float waitForTime = 0.f;
  std::function<void()> continuation;
  bool IsDue() const { return AsyncManager::Time >= waitForTime; }
};

struct UnscaledTimeContinuation {
  float waitForTime = 0.f;
  std::function<void()> continuation;
  bool IsDue() const { return AsyncManager::UnscaledTime >= waitForTime; }
};

struct ConditionContinuation {
  std::function<bool()> condition;
  std::function<void()> continuation;
  // Set for a routine's wait: once the routine is gone its condition may read freed state, so
  // the record is dropped without asking it.
  std::function<bool()> ownerAlive;
  bool IsDue() const { return (ownerAlive && !ownerAlive()) || !condition || condition(); }
};

struct CustomContinuation {
  std::shared_ptr<const CustomYieldInstruction> operation;
  std::function<void()> continuation;
  bool IsDue() const { return !operation || !operation->keepWaiting(); }
};

struct AsyncOpContinuation {
  std::shared_ptr<const AsyncOperation> operation;
  std::function<void()> continuation;
  bool IsDue() const { return !operation || operation->isDone(); }
};

}  // namespace vellomar
