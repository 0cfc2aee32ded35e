#pragma once

#include "framework/core/handler.h"
#include "framework/core/handler_list.h"

namespace vellomar {

// What a signal offers to those who hold it by interface.
template <class... Args>
class ISignal {
 public:
  virtual ~ISignal() = default;
  // Removes every handler.
  virtual void Empty() = 0;
  virtual void Invoke(Args... args) = 0;
  virtual void Register(const Handler<Args...>& handler) = 0;
  virtual void Unregister(const Handler<Args...>& handler) = 0;
};

// Ordered multicast list of handlers taking 0 to 3 arguments.
//  - Register appends, also a handler already present (it then runs twice); an empty handler is ignored.
//  - Unregister removes the last equal entry; an absent handler changes nothing.
//  - Invoke calls the handlers registered when it began, in order; changes made by a handler
//    take effect from the next Invoke.
template <class... Args>
class Signal final : public ISignal<Args...> {
  static_assert(sizeof...(Args) <= 3, "signals take at most three arguments");

 public:
  using HandlerType = Handler<Args...>;

  Signal() = default;
  // Subscriptions belong to the signal they were made on: a copy (the clone of a component
  // that holds the signal) starts empty. A move keeps them.
  Signal(const Signal&) {}
  Signal& operator=(const Signal&) { return *this; }
  Signal(Signal&&) noexcept = default;
  Signal& operator=(Signal&&) noexcept = default;

  HandlerList<Args...> Action;

  void Empty() override { Action.Clear(); }

  void Invoke(Args... args) override {
    if (Action.empty()) return;
    const auto snapshot = Action.Snapshot();
    for (const HandlerType& handler : *snapshot) handler(args...);
  }

  void Register(const HandlerType& handler) override {
    if (handler) Action.Append(handler);
  }

  void Unregister(const HandlerType& handler) override { Action.RemoveLast(handler); }

  template <auto Method, class T>
  void Register(T& target) {
    Register(HandlerType::template Of<Method>(target));
  }

  template <auto Method, class T>
  void Unregister(T& target) {
    Unregister(HandlerType::template Of<Method>(target));
  }
};

}  // namespace vellomar
