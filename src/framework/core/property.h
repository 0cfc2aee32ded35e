#pragma once

#include <functional>
#include <ostream>
#include <type_traits>
#include <utility>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "framework/core/signal.h"

namespace vellomar {

// Shared body of the observable values: notifies on the first store and on every change,
// and replays the current value to each new subscriber. `Same` decides what "unchanged" means.
template <class T, class Same>
class ObservableValue {
 public:
  using HandlerType = Handler<T>;

  ObservableValue() = default;
  // Holds `initialValue` without counting it as a store: the first Set still notifies.
  explicit ObservableValue(T initialValue) : _value(std::move(initialValue)) {}

  const T& Value() const { return _value; }
  operator const T&() const { return _value; }

  void Set(T value) {
    if (_initialized && Same{}(value, _value)) return;
    _initialized = true;
    _value = std::move(value);
    _onChange.Invoke(_value);
  }

  // Registers, then calls the handler at once with the current value.
  void Register(const HandlerType& handler) {
    _onChange.Register(handler);
    if (handler) handler(_value);
  }
  void Unregister(const HandlerType& handler) { _onChange.Unregister(handler); }
  // Removes every handler.
  void Empty() { _onChange.Empty(); }

  template <auto Method, class Target>
  void Register(Target& target) {
    Register(HandlerType::template Of<Method>(target));
  }
  template <auto Method, class Target>
  void Unregister(Target& target) {
    Unregister(HandlerType::template Of<Method>(target));
  }

  friend bool operator==(const ObservableValue& a, const ObservableValue& b) { return a._value == b._value; }
  friend std::ostream& operator<<(std::ostream& out, const ObservableValue& p) { return out << p._value; }

 private:
  bool _initialized = false;
  T _value{};
  Signal<T> _onChange;
};

struct ValueEquality {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    return a == b;
  }
};

struct PointerIdentity {
  template <class T>
  bool operator()(T* a, T* b) const {
    return a == b;
  }
};

// An observable value compared with T's equality.
template <class T>
class Property : public ObservableValue<T, ValueEquality> {
 public:
  using ObservableValue<T, ValueEquality>::ObservableValue;

  void Set(T value) {
    if constexpr (std::is_pointer_v<T>) {
      VM_FAIL_COND_MSG(value == nullptr, "[Property]: null is not a valid value here; use PropertyNullable.");
    }
    ObservableValue<T, ValueEquality>::Set(std::move(value));
  }
};

// An observable reference to a T that may be null, compared by identity.
template <class T>
class PropertyNullable : public ObservableValue<T*, PointerIdentity> {
 public:
  using ObservableValue<T*, PointerIdentity>::ObservableValue;
};

}  // namespace vellomar

template <class T>
struct std::hash<vellomar::Property<T>> {
  std::size_t operator()(const vellomar::Property<T>& property) const {
    return std::hash<T>{}(property.Value());
  }
};

template <class T>
struct std::hash<vellomar::PropertyNullable<T>> {
  std::size_t operator()(const vellomar::PropertyNullable<T>& property) const {
    return std::hash<T*>{}(property.Value());
  }
};
