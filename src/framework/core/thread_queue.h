#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace vellomar {

// First-in first-out queue for handing items between threads; every operation holds the lock
// for its whole duration.
template <class T>
class ThreadQueue {
 public:
  void Enqueue(T item) {
    const std::lock_guard lock(_Locker);
    _Queue.push_back(std::move(item));
  }

  template <class Range>
  void EnqueueRange(const Range& items) {
    const std::lock_guard lock(_Locker);
    for (const auto& item : items) _Queue.push_back(item);
  }

  // The oldest item; fails the call when the queue is empty.
  T Dequeue() {
    const std::lock_guard lock(_Locker);
    if (_Queue.empty()) throw std::out_of_range("Queue empty.");
    return PopFront();
  }

  // Hands back the oldest item and true, or T's default and false when empty.
  bool TryDequeue(T& item) {
    const std::lock_guard lock(_Locker);
    if (_Queue.empty()) {
      item = T{};
      return false;
    }
    item = PopFront();
    return true;
  }

  void Clear() {
    const std::lock_guard lock(_Locker);
    _Queue.clear();
  }

  int32_t Count() const {
    const std::lock_guard lock(_Locker);
    return static_cast<int32_t>(_Queue.size());
  }

 private:
  T PopFront() {
    T item = std::move(_Queue.front());
    _Queue.pop_front();
    return item;
  }

  mutable std::mutex _Locker;
  std::deque<T> _Queue;
};

}  // namespace vellomar
