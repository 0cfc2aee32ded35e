#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace vellomar {

namespace detail {
template <class M>
struct MemberClass;
template <class R, class C>
struct MemberClass<R C::*> {
  using Type = C;
};
}  // namespace detail

// A callable with an identity: two handlers are equal when they call the same function on the
// same target. Subscribers unregister by building a fresh handler for the same object and member,
// so equality must not depend on the handler's own address.
//
// Shape of a fast delegate: a target pointer plus one stub function per bound function.
template <class... Args>
class Handler {
 public:
  Handler() = default;

  // Binds member function `Method` of `target`; the target must outlive the registration.
  // The target is seen as the class that declares `Method`, so a handler built from a derived
  // object and one built from its base compare equal.
  template <auto Method, class T>
  static Handler Of(T& target) {
    using Class = typename detail::MemberClass<decltype(Method)>::Type;
    Class& declaring = const_cast<Class&>(static_cast<const Class&>(target));
    Handler handler;
    handler._target = &declaring;
    handler._stub = &MemberStub<Method>;
    return handler;
  }

  // Binds free (or static member) function `Function`.
  template <auto Function>
  static Handler Of() {
    Handler handler;
    handler._stub = [](void*, Args... args) { std::invoke(Function, std::forward<Args>(args)...); };
    return handler;
  }

  // Owns a copy of `callable`; equal only to copies of the returned handler.
  template <class F>
  static Handler Lambda(F&& callable) {
    using Callable = std::decay_t<F>;
    Handler handler;
    auto owned = std::make_shared<Callable>(std::forward<F>(callable));
    handler._target = owned.get();
    handler._owned = std::move(owned);
    handler._stub = [](void* object, Args... args) {
      std::invoke(*static_cast<Callable*>(object), std::forward<Args>(args)...);
    };
    return handler;
  }

  void operator()(Args... args) const { _stub(_target, std::forward<Args>(args)...); }
  explicit operator bool() const { return _stub != nullptr; }

  friend bool operator==(const Handler& a, const Handler& b) {
    return a._target == b._target && a._stub == b._stub;
  }

 private:
  using Stub = void (*)(void*, Args...);

  // One stub per member function, whatever type the target was seen as.
  template <auto Method>
  static void MemberStub(void* object, Args... args) {
    using Class = typename detail::MemberClass<decltype(Method)>::Type;
    std::invoke(Method, *static_cast<Class*>(object), std::forward<Args>(args)...);
  }

  void* _target = nullptr;
  Stub _stub = nullptr;
  std::shared_ptr<void> _owned;  // the callable of Lambda handlers
};

}  // namespace vellomar
