#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/component.h"

namespace vellomar {

// The components that take one per-frame call, in the order they joined. Safe to change while
// it is walked: removal leaves a hole (filled in after the walk), and components added during a
// walk wait for the next one.
class ComponentList {
 public:
  explicit ComponentList(int phase) : _phase(phase) {}
  ComponentList(const ComponentList&) = delete;
  ComponentList& operator=(const ComponentList&) = delete;

  void Add(Component& component);
  void Remove(Component& component);
  bool Contains(const Component& component) const { return component._slots[_phase] >= 0; }
  size_t size() const { return _items.size() - _holes; }

  // Calls `visit(component)` for each member present when the walk began and still present.
  template <class F>
  void Walk(F&& visit) {
    ++_walking;
    const size_t count = _items.size();
    for (size_t i = 0; i < count; ++i)
      if (Component* component = _items[i]) visit(*component);
    --_walking;
    if (_walking == 0 && _holes > 0) Compact();
  }

 private:
  void Compact();

  std::vector<Component*> _items;
  int _phase;
  size_t _holes = 0;
  int _walking = 0;
};

}  // namespace vellomar
