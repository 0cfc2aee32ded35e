#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/argument_error.h"

namespace vellomar {

// Growable array whose removal moves the last element into the hole: constant-time removal,
// no order kept once something was removed. Grows by half its capacity, rounded up.
// Positions at and above Count hold stale values and are not part of the collection.
template <class T>
class HighSpeedArray {
 public:
  // The game creates its arrays with room for what normal play needs (32 to 4096).
  explicit HighSpeedArray(int32_t capacity) : _array(ValidCapacity(capacity)) {}

  // A copy of the sequence: Count and capacity are its length.
  template <class Range>
  requires requires(const Range& r) { std::begin(r); }
  explicit HighSpeedArray(const Range& sequence)
      : _array(std::begin(sequence), std::end(sequence)), _count(static_cast<int32_t>(_array.size())) {}

  int32_t Count() const { return _count; }
  int32_t Capacity() const { return static_cast<int32_t>(_array.size()); }
  static constexpr bool IsReadOnly = false;
  static constexpr bool IsSynchronized = false;
  // A lock for callers that share the array between threads; the array never takes it itself.
  std::mutex& SyncRoot() const { return _syncRoot.mutex; }

  // Checked against the capacity, not Count: callers index only below Count.
  T& operator[](int32_t key) { return _array.at(Slot(key)); }
  const T& operator[](int32_t key) const { return _array.at(Slot(key)); }

  void Add(T obj) {
    if (_count == Capacity()) Grow();
    _array[static_cast<std::size_t>(_count)] = std::move(obj);
    ++_count;
  }

  void AddRange(const HighSpeedArray& range) {
    for (int32_t i = 0; i < range.Count(); ++i) Add(range[i]);
  }

  template <class Range>
  void AddRange(const Range& list) {
    for (const auto& item : list) Add(item);
  }

  int32_t IndexOf(const T& entry) const {
    for (int32_t i = 0; i < _count; ++i) {
      if (_array[static_cast<std::size_t>(i)] == entry) return i;
    }
    return -1;
  }

  template <class Predicate>
  requires std::predicate<Predicate&, const T&> int32_t IndexOf(Predicate predicate)
  const {
    for (int32_t i = 0; i < _count; ++i) {
      if (predicate(_array[static_cast<std::size_t>(i)])) return i;
    }
    return -1;
  }

  template <class Predicate, class Param>
  requires std::predicate<Predicate&, const T&, const Param&> int32_t IndexOf(Predicate predicate,
                                                                              const Param& param)
  const {
    return IndexOf([&](const T& element) { return predicate(element, param); });
  }

  template <class Predicate>
  T Find(Predicate predicate) const {
    const int32_t index = IndexOf(predicate);
    return index >= 0 ? _array[static_cast<std::size_t>(index)] : T{};
  }

  template <class Predicate, class Param>
  T Find(Predicate predicate, const Param& param) const {
    const int32_t index = IndexOf(predicate, param);
    return index >= 0 ? _array[static_cast<std::size_t>(index)] : T{};
  }

  // Reads Count afresh at each step; a removal during the pass skips the moved element.
  template <class Action>
  void ForEach(Action doIt) {
    for (int32_t i = 0; i < _count; ++i) doIt(_array[static_cast<std::size_t>(i)]);
  }
  template <class Action>
  void Do(Action action) {
    ForEach(action);
  }

  template <class Predicate>
  bool Any(Predicate predicate) const {
    return IndexOf(predicate) >= 0;
  }
  template <class Predicate>
  bool Exists(Predicate predicate) const {
    return IndexOf(predicate) >= 0;
  }

  // True when some element's own equality accepts `data`.
  template <class U>
  bool Contains(const U& data) const {
    for (int32_t i = 0; i < _count; ++i) {
      if (_array[static_cast<std::size_t>(i)] == data) return true;
    }
    return false;
  }

  bool Remove(const T& entry) { return RemoveFound(IndexOf(entry)); }

  template <class Predicate>
  requires std::predicate<Predicate&, const T&>
  bool Remove(Predicate predicate) { return RemoveFound(IndexOf(predicate)); }

  template <class Predicate, class Param>
  requires std::predicate<Predicate&, const T&, const Param&>
  bool Remove(Predicate predicate, const Param& param) { return RemoveFound(IndexOf(predicate, param)); }

  // Removes every matching element exactly once: the element moved into a hole is tested too.
  template <class Predicate>
  void RemoveAll(Predicate predicate) {
    int32_t i = 0;
    while (i < _count) {
      if (predicate(_array[static_cast<std::size_t>(i)])) {
        RemoveAt(i);
      } else {
        ++i;
      }
    }
  }

  // Moves the last element into `index`; no other element moves.
  void RemoveAt(int32_t index) {
    if (index >= _count) {
      throw ArgumentError("Index " + std::to_string(index) + " is higher than Count " +
                          std::to_string(_count));
    }
    const std::size_t hole = Slot(index);
    const auto last = static_cast<std::size_t>(_count - 1);
    _array.at(hole) = std::move(_array[last]);
    _array[last] = T{};
    --_count;
  }

  void Clear() { _count = 0; }

  // Writes `defaultValue` into every live slot, then empties the array.
  void Empty(const T& defaultValue) {
    std::fill_n(_array.begin(), _count, defaultValue);
    _count = 0;
  }

  void SetCapacity(int32_t capacity) {
    _array.resize(ValidCapacity(capacity));
    _count = std::min(_count, capacity);
  }
  void Trim() { SetCapacity(_count); }

  void Revert() { std::reverse(_array.begin(), _array.begin() + _count); }

  template <class Function>
  int32_t Sum(Function function) const {
    int32_t sum = 0;
    for (int32_t i = 0; i < _count; ++i) sum += function(_array[static_cast<std::size_t>(i)]);
    return sum;
  }

  template <class Output>
  void CopyTo(Output& array, int32_t index) const {
    for (int32_t i = 0; i < _count; ++i)
      array[static_cast<std::size_t>(index + i)] = _array[static_cast<std::size_t>(i)];
  }

  // Visits positions 0 upward while the position is below the current Count.
  template <class Owner, class Value>
  class Cursor {
   public:
    Cursor(Owner* owner, int32_t position) : _owner(owner), _position(position) {}
    Value& operator*() const { return (*_owner)[_position]; }
    Cursor& operator++() {
      ++_position;
      return *this;
    }
    bool operator!=(const Cursor&) const { return _position < _owner->Count(); }
    bool operator==(const Cursor& other) const { return !(*this != other); }

   private:
    Owner* _owner;
    int32_t _position;
  };

  Cursor<HighSpeedArray, T> begin() { return {this, 0}; }
  Cursor<HighSpeedArray, T> end() { return {this, 0}; }
  Cursor<const HighSpeedArray, const T> begin() const { return {this, 0}; }
  Cursor<const HighSpeedArray, const T> end() const { return {this, 0}; }

 private:
  static std::size_t Slot(int32_t index) {
    if (index < 0) throw std::out_of_range("Index " + std::to_string(index) + " is outside the array");
    return static_cast<std::size_t>(index);
  }

  static std::size_t ValidCapacity(int32_t capacity) {
    if (capacity < 0) throw ArgumentError(std::to_string(capacity) + " is not a valid capacity", "capacity");
    return static_cast<std::size_t>(capacity);
  }

  // An empty backing store still grows by one, so Add never writes past it.
  void Grow() {
    const auto grown = static_cast<std::size_t>(std::ceil(static_cast<float>(_array.size()) * 1.5f));
    _array.resize(std::max(grown, _array.size() + 1));
  }

  bool RemoveFound(int32_t index) {
    if (index < 0) return false;
    RemoveAt(index);
    return true;
  }

  std::vector<T> _array;
  int32_t _count = 0;
  // Each array, copies included, has a lock of its own.
  struct OwnLock {
    OwnLock() = default;
    OwnLock(const OwnLock&) {}
    OwnLock& operator=(const OwnLock&) { return *this; }
    mutable std::mutex mutex;
  };
  OwnLock _syncRoot;
};

}  // namespace vellomar
