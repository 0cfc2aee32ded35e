#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/argument_error.h"
#include "framework/core/check.h"
#include "framework/core/high_speed_array.h"
#include "framework/core/log.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace vellomar {

// Clones a template component's object once and then recycles released clones instead of
// destroying them. Items are never destroyed by the pool: a released item is deactivated and
// queued, first released first reused. The pool starts empty; nothing is cloned before the first
// request.
//
// The Fast pair is for owners that keep their own list of live items; Instantiate, Dispose and
// SetActiveCount keep the tracked list that the pool indexes itself (rows of a screen).
template <class T>
class TemplatePool {
 public:
  // Configuration, set on the owning component.
  Transform* Parent = nullptr;
  T* Template = nullptr;
  bool WorldPositionStaysWhenInstantiating = false;

  TemplatePool() = default;
  // A copy keeps the configuration only: the clones belong to the original pool.
  TemplatePool(const TemplatePool& other)
      : Parent(other.Parent),
        Template(other.Template),
        WorldPositionStaysWhenInstantiating(other.WorldPositionStaysWhenInstantiating) {}
  TemplatePool& operator=(const TemplatePool&) = delete;

  // For the owning component's RemapReferences: a template inside the cloned subtree maps to its copy.
  void RemapReferences(const CloneContext& context) {
    context.Remap(Template);
    context.Remap(Parent);
  }

  // An active item the pool does not track: the oldest released one, or else a new clone.
  // Null (and a log line) without a template.
  T* FastInstantiate() {
    T* item = nullptr;
    if (!_pool.Empty()) {
      item = _pool.PopFront();
    } else {
      VM_FAIL_COND_V_MSG(Template == nullptr, nullptr, "TemplatePool has no Template to clone.");
      item = &Template->scene().Instantiate(*Template, Parent, WorldPositionStaysWhenInstantiating);
      // Room to queue every item made so far, taken now while cloning allocates anyway: items
      // coming back later, however many at once, never grow the queue in a frame of play.
      _pool.Reserve(++_made);
    }
    Use(*item);
    return item;
  }

  // Queues the item for reuse and deactivates it. Does not check where it came from.
  void FastDispose(T& item) {
    _pool.PushBack(&item);
    if (item.gameObject().activeSelf()) item.gameObject().SetActive(false);
  }

  T* Instantiate() {
    T* item = FastInstantiate();
    if (item != nullptr) _array.Add(item);
    return item;
  }

  void Dispose(T& item) {
    VM_FAIL_COND_MSG(!_array.Remove(&item), "Item not created by this pool.");
    FastDispose(item);
  }

  void Use(T& item) {
    if (!item.gameObject().activeSelf()) item.gameObject().SetActive(true);
  }

  // Makes the tracked list exactly `desiredCount` active items; the first ones keep their
  // positions, every other item the pool made is inactive and queued.
  void SetActiveCount(int32_t desiredCount) {
    if (desiredCount < 0) {
      throw ArgumentError(std::to_string(desiredCount) + " is not a valid value for desiredCount",
                          "desiredCount");
    }
    for (int32_t i = 0; i < desiredCount && i < _array.Count(); ++i) Use(*_array[i]);
    while (_array.Count() < desiredCount) {
      if (Instantiate() == nullptr) return;
    }
    while (_array.Count() > desiredCount) Dispose(*_array[desiredCount]);
  }

  // The tracked list.
  T*& operator[](int32_t index) { return _array[index]; }
  T* operator[](int32_t index) const { return _array[index]; }
  int32_t Count() const { return _array.Count(); }
  auto begin() { return _array.begin(); }
  auto end() { return _array.end(); }
  auto begin() const { return _array.begin(); }
  auto end() const { return _array.end(); }

  // Released items waiting for reuse.
  int32_t Available() const { return _pool.Count(); }

  // A lock for callers that share the pool between threads; the pool never takes it itself.
  std::mutex& SyncRoot() const { return _array.SyncRoot(); }

  // The U component of `target`, added if it has none.
  template <class U>
  static U& AddRequiredComponent(GameObject& target) {
    if (U* found = target.GetComponent<U>()) return *found;
    return target.AddComponent<U>();
  }

 private:
  // First in, first out, in storage that only ever grows: once the pool has held its most
  // items at once, releasing and reusing them allocates nothing (a deque frees and allocates
  // its blocks as items pass through).
  class ReleasedQueue {
   public:
    bool Empty() const { return _count == 0; }
    int32_t Count() const { return static_cast<int32_t>(_count); }
    void PushBack(T* item) {
      if (_count == _slots.size()) Grow(_count + 1);
      _slots[(_head + _count) % _slots.size()] = item;
      ++_count;
    }
    void Reserve(std::size_t count) {
      if (count > _slots.size()) Grow(count);
    }
    T* PopFront() {
      T* item = _slots[_head];
      _head = (_head + 1) % _slots.size();
      --_count;
      return item;
    }

   private:
    void Grow(std::size_t atLeast) {
      std::vector<T*> grown(std::max({atLeast, std::size_t{16}, _slots.size() * 2}));
      for (std::size_t i = 0; i < _count; ++i) grown[i] = _slots[(_head + i) % _slots.size()];
      _slots = std::move(grown);
      _head = 0;
    }

    std::vector<T*> _slots;
    std::size_t _head = 0;
    std::size_t _count = 0;
  };

  HighSpeedArray<T*> _array{16};
  ReleasedQueue _pool;
  std::size_t _made = 0;  // clones of the template
};

// A pool of any component type.
class ComponentPool : public TemplatePool<Component> {};

}  // namespace vellomar
