#include "platform/scene/component_list.h"

namespace vellomar {

void ComponentList::Add(Component& component) {
  if (component._slots[_phase] >= 0) return;
  component._slots[_phase] = static_cast<int32_t>(_items.size());
  _items.push_back(&component);
}

void ComponentList::Remove(Component& component) {
  const int32_t slot = component._slots[_phase];
  if (slot < 0) return;
  component._slots[_phase] = -1;
  if (_walking == 0 && static_cast<size_t>(slot) + 1 == _items.size()) {
    _items.pop_back();
    return;
  }
  _items[static_cast<size_t>(slot)] = nullptr;
  ++_holes;  // filled in after the next walk, so many removals in a row stay cheap
  // Unless holes pile up with no walk to clear them (objects toggled between frames).
  if (_walking == 0 && _holes * 2 > _items.size()) Compact();
}

// Stable, so call order stays the order of joining.
void ComponentList::Compact() {
  size_t write = 0;
  for (Component* component : _items) {
    if (component == nullptr) continue;
    component->_slots[_phase] = static_cast<int32_t>(write);
    _items[write++] = component;
  }
  _items.resize(write);
  _holes = 0;
}

}  // namespace vellomar
