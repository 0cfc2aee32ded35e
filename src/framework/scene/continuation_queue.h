#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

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
// a continuation may be attached from another thread; the actions run on the ticking thread,
// outside the lock.
template <class Record>
class ContinuationQueue final : public IContinuationQueue {
 public:
  explicit ContinuationQueue(std::size_t capacity) { buffer.reserve(capacity); }

  void Add(Record record) {
    const std::lock_guard lock(_lock);
    buffer.push_back(std::move(record));
  }

  bool Empty() const override {
    const std::lock_guard lock(_lock);
    return buffer.empty();
  }

  std::size_t Count() const {
    const std::lock_guard lock(_lock);
    return buffer.size();
  }

  void RunUpdate() override {
    std::size_t i = 0;
    for (;;) {
      std::function<void()> action;
      {
        const std::lock_guard lock(_lock);
        if (i >= buffer.size()) return;
        if (!buffer[i].IsDue()) {
          ++i;
          continue;
        }
        // Take the record out before its action runs: the action may add to this queue.
        action = std::move(buffer[i].continuation);
        if (i + 1 < buffer.size()) buffer[i] = std::move(buffer.back());
        buffer.pop_back();
      }
      if (action) action();
    }
  }

 private:
  std::vector<Record> buffer;
  // Recursive: a condition evaluated under the lock may itself ask for a wait of this kind.
  mutable std::recursive_mutex _lock;
};

}  // namespace vellomar
