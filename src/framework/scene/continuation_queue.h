#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace vellomar {

// What a behaviour ticks, whatever the record kind.
class IContinuationQueue {
 public:
  virtual ~IContinuationQueue() = default;
  virtual bool Empty() const = 0;
  // Runs and removes every record that is due; records added meanwhile are examined too.
  virtual void RunUpdate() = 0;
};

// Records of one kind waiting for their moment. Adding and removing take the queue's lock, so
// a continuation may be attached from another thread. Only the ticking thread removes records,
// and adding to a deque moves no element, so the due checks and the actions run outside the lock.
template <class Record>
class ContinuationQueue final : public IContinuationQueue {
 public:
  ContinuationQueue() = default;

  void Add(Record record) {
    const std::lock_guard lock(_lock);
    buffer.push_back(std::move(record));
  }

  bool Empty() const override {
    const std::lock_guard lock(_lock);
    return buffer.empty();
  }

  int Count() const {
    const std::lock_guard lock(_lock);
    return static_cast<int>(buffer.size());
  }

  void RunUpdate() override {
    std::size_t i = 0;
    for (;;) {
      const Record* record = nullptr;
      {
        const std::lock_guard lock(_lock);
        if (i >= buffer.size()) return;
        record = &buffer[i];
      }
      if (!record->IsDue()) {
        ++i;
        continue;
      }
      std::function<void()> action;
      {
        // Take the record out before its action runs: the action may add to this queue.
        const std::lock_guard lock(_lock);
        action = std::move(buffer[i].continuation);
        if (i + 1 < buffer.size()) buffer[i] = std::move(buffer.back());
        buffer.pop_back();
      }
      if (action) action();
    }
  }

 private:
  std::deque<Record> buffer;
  mutable std::mutex _lock;
};

}  // namespace vellomar
