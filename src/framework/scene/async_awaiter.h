#pragma once

#include <coroutine>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "framework/scene/continuation_queue.h"
#include "framework/scene/routine.h"

namespace vellomar {

// The requests of one wait kind on one behaviour that have no action yet, and the queue their
// records go to once they get one.
template <class Record>
class AwaiterChannel {
 public:
  explicit AwaiterChannel(ContinuationQueue<Record>& queue) : buffer(queue) {}
  AwaiterChannel(const AwaiterChannel&) = delete;
  AwaiterChannel& operator=(const AwaiterChannel&) = delete;

  // A request without its action yet.
  void Request(Record record) {
    const std::lock_guard lock(_lock);
    continuations.push_back(std::move(record));
  }

  // Requests still waiting for their action.
  bool HasRequests() const {
    const std::lock_guard lock(_lock);
    return !continuations.empty();
  }

  // Stores the action in the oldest request and queues it to be ticked.
  // The record moves to the queue under this channel's lock, so a tick on another thread sees
  // it in one place or the other, never in neither.
  // `ownerAlive`, when given, tells whether the waiter still exists; records that run the
  // waiter's own code to decide (conditions) ask it first.
  void Attach(std::function<void()> continuation, std::function<bool()> ownerAlive = {}) {
    const std::lock_guard lock(_lock);
    VM_FAIL_COND_MSG(continuations.empty(), "An awaiter was awaited without a wait being requested first.");
    Record record = std::move(continuations.front());
    continuations.pop_front();
    record.continuation = std::move(continuation);
    if constexpr (requires { record.ownerAlive; }) record.ownerAlive = std::move(ownerAlive);
    buffer.Add(std::move(record));
  }

 private:
  ContinuationQueue<Record>& buffer;
  std::deque<Record> continuations;
  mutable std::mutex _lock;
};

// What a wait request returns: awaiting it (co_await, or OnCompleted with an action) attaches
// the resumption to the oldest request of its kind on the behaviour. Requests and attachments
// pair up in order, so a routine awaits each wait right after asking for it.
template <class Record>
class AsyncAwaiter {
 public:
  explicit AsyncAwaiter(AwaiterChannel<Record>& channel) : _channel(&channel) {}

  bool IsCompleted() const { return false; }
  void GetResult() const {}
  AsyncAwaiter GetAwaiter() const { return *this; }
  void OnCompleted(std::function<void()> continuation) const { _channel->Attach(std::move(continuation)); }

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const {
    _channel->Attach(Routine::Resumer(routine), Routine::Alive(routine));
  }
  void await_resume() const noexcept {}

 private:
  AwaiterChannel<Record>* _channel;
};

}  // namespace vellomar
