#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/core/handler.h"

namespace vellomar {

// The ordered handler list of a signal. Copy-on-write: an invocation holds the list it started
// with, and a change made meanwhile copies it first, so handlers may register and unregister
// freely while being called and no invocation allocates.
template <class... Args>
class HandlerList {
 public:
  using Entry = Handler<Args...>;
  using Entries = std::vector<Entry>;

  bool empty() const { return _entries == nullptr; }
  std::size_t size() const { return _entries ? _entries->size() : 0; }
  const Entry& operator[](std::size_t index) const { return (*_entries)[index]; }
  typename Entries::const_iterator begin() const {
    return _entries ? _entries->cbegin() : Nothing().cbegin();
  }
  typename Entries::const_iterator end() const { return _entries ? _entries->cend() : Nothing().cend(); }

  // The list as it is now; later changes do not reach it.
  std::shared_ptr<const Entries> Snapshot() const { return _entries; }

  void Append(const Entry& entry) { Writable().push_back(entry); }

  // Removes the last entry equal to `entry`; false when there is none.
  bool RemoveLast(const Entry& entry) {
    if (!_entries) return false;
    const auto found = std::find(_entries->rbegin(), _entries->rend(), entry);
    if (found == _entries->rend()) return false;
    const auto index = std::distance(found, _entries->rend()) - 1;
    Entries& entries = Writable();
    entries.erase(entries.begin() + index);
    if (entries.empty()) _entries.reset();
    return true;
  }

  void Clear() { _entries.reset(); }

 private:
  Entries& Writable() {
    if (!_entries) {
      _entries = std::make_shared<Entries>();
    } else if (_entries.use_count() > 1) {
      _entries = std::make_shared<Entries>(*_entries);
    }
    return *_entries;
  }

  static const Entries& Nothing() {
    static const Entries nothing;
    return nothing;
  }

  // Null while empty, so that invoking an empty signal is one check.
  std::shared_ptr<Entries> _entries;
};

}  // namespace vellomar
