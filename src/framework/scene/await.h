#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "framework/core/async_operation.h"
#include "framework/scene/async_behaviour.h"
#include "framework/scene/custom_yield_instruction.h"

namespace vellomar {

// The waits of the shared behaviour of the async manager, for routines that belong to no
// component of their own:  co_await Await::Seconds(1.5f);
// Each returns the awaiter to await right away. If the manager was not created yet, the first
// wait creates it in the active scene.
class Await {
 public:
  static AsyncAwaiter<FrameContinuation> NextUpdate() { return Shared().NextUpdate(); }
  static AsyncAwaiter<FrameContinuation> Updates(int32_t framesToWait) {
    return Shared().Updates(framesToWait);
  }
  static AsyncAwaiter<FrameContinuation> NextLateUpdate() { return Shared().NextLateUpdate(); }
  static AsyncAwaiter<FrameContinuation> LateUpdates(int32_t framesToWait) {
    return Shared().LateUpdates(framesToWait);
  }
  static AsyncAwaiter<FixedContinuation> NextFixedUpdate() { return Shared().NextFixedUpdate(); }
  static AsyncAwaiter<FixedContinuation> FixedUpdates(uint32_t stepsToWait) {
    return Shared().FixedUpdates(stepsToWait);
  }
  static AsyncAwaiter<TimeContinuation> Seconds(float secondsToWait) {
    return Shared().Seconds(secondsToWait);
  }
  static AsyncAwaiter<UnscaledTimeContinuation> SecondsUnscaled(float secondsToWait) {
    return Shared().SecondsUnscaled(secondsToWait);
  }
  static AsyncAwaiter<ConditionContinuation> Until(std::function<bool()> condition) {
    return Shared().Until(std::move(condition));
  }
  static AsyncAwaiter<ConditionContinuation> While(std::function<bool()> condition) {
    return Shared().While(std::move(condition));
  }
  static AsyncAwaiter<CustomContinuation> Custom(std::shared_ptr<const CustomYieldInstruction> instruction) {
    return Shared().Custom(std::move(instruction));
  }
  static AsyncAwaiter<AsyncOpContinuation> AsyncOp(std::shared_ptr<const AsyncOperation> op) {
    return Shared().AsyncOp(std::move(op));
  }

 private:
  static AsyncBehaviour& Shared();
};

// Makes a custom wait object or an engine asynchronous operation awaitable as it is:
//   auto gate = std::make_shared<Gate>();  ...  co_await gate;
namespace AwaitExtensions {

template <class T>
requires std::is_base_of_v<CustomYieldInstruction, T> AsyncAwaiter<CustomContinuation>
operator co_await(const std::shared_ptr<T>& instruction) { return Await::Custom(instruction); }

template <class T>
requires std::is_base_of_v<AsyncOperation, T> AsyncAwaiter<AsyncOpContinuation>
operator co_await(const std::shared_ptr<T>& op) { return Await::AsyncOp(op); }

}  // namespace AwaitExtensions

using AwaitExtensions::operator co_await;

}  // namespace vellomar
