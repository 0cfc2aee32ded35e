/*
 * Pins down when two Handler values are equal and how Signal stores, runs and drops them. Most
 * tests bind a Listener member to a local vector of strings, invoke the signal and compare the
 * vector, so a missing call, an extra call and a wrong order all show up. Unregister finds its
 * entry by handler equality, so the equality table underlies the removal tests. Later tests cover
 * a list that changes during Invoke, a handler that throws, and copying, assigning and moving a
 * signal.
 */
#include "framework/core/signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellomar {
namespace {

// Records every call it receives, tagged with its own name.
struct Listener {
  std::string name;
  std::vector<std::string>* calls;
  void OnEvent() { calls->push_back(name); }
  void OnValue(int value) { calls->push_back(name + ":" + std::to_string(value)); }
  void OnThree(int a, float b, const std::string& c) {
    // The float is cast to int so that 2.f is recorded as 2; std::to_string on the float itself
    // would give 2.000000.
    calls->push_back(name + ":" + std::to_string(a) + "," + std::to_string(static_cast<int>(b)) + "," + c);
  }
};

// Free functions have no object to carry the vector, so they write through this pointer. It must
// be set before either one is invoked; the equality table only compares them, so null does no harm
// there.
std::vector<std::string>* freeCalls = nullptr;
void FreeHandler() { freeCalls->push_back("free"); }
void OtherFreeHandler() { freeCalls->push_back("other"); }

TEST(HandlerTest, EqualityIsTargetAndFunction) {
  std::vector<std::string> calls;
  Listener a{"a", &calls};
  Listener b{"b", &calls};
  // Held in a variable so that the table can copy one handler into both columns; separate Lambda
  // calls give unequal handlers even for equal code.
  const auto lambda = Handler<>::Lambda([] {});

  struct Case {
    const char* what;
    Handler<> left;
    Handler<> right;
    bool equal;
  };
  const Case cases[] = {
      {"same object and member, built twice", Handler<>::Of<&Listener::OnEvent>(a),
       Handler<>::Of<&Listener::OnEvent>(a), true},
      {"other object", Handler<>::Of<&Listener::OnEvent>(a), Handler<>::Of<&Listener::OnEvent>(b), false},
      {"same free function", Handler<>::Of<&FreeHandler>(), Handler<>::Of<&FreeHandler>(), true},
      {"other free function", Handler<>::Of<&FreeHandler>(), Handler<>::Of<&OtherFreeHandler>(), false},
      {"copy of a lambda handler", lambda, lambda, true},
      {"two lambda handlers from equal code", Handler<>::Lambda([] {}), Handler<>::Lambda([] {}), false},
      {"two empty handlers", Handler<>(), Handler<>(), true},
      {"empty and bound", Handler<>(), Handler<>::Of<&FreeHandler>(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.left == c.right, c.equal) << c.what;
}

struct Base {
  int calls = 0;
  void OnEvent() { ++calls; }
  virtual ~Base() = default;
};
struct Other {
  int unrelated = 0;
};
// The base is not the first subobject: its address differs from the object's.
struct Derived : Other, Base {
  // Registers through its own type, as a subclass of a screen would.
  void Subscribe(Signal<>& signal) { signal.Register<&Derived::OnEvent>(*this); }
};

TEST(SignalTest, HandlersFromDerivedAndBaseViewsOfOneObjectAreEqual) {
  Derived derived;
  Signal<> signal;
  derived.Subscribe(signal);
  Base& base = derived;
  // OnEvent is declared in Base, so both spellings name the same member. This handler must match
  // the one Subscribe stored, or Invoke would raise calls to 1.
  signal.Unregister(Handler<>::Of<&Base::OnEvent>(base));
  signal.Invoke();
  EXPECT_EQ(derived.calls, 0);
  EXPECT_TRUE(signal.Action.empty());
}

TEST(SignalTest, InvokesInRegistrationOrderWithArguments) {
  std::vector<std::string> calls;
  Listener a{"a", &calls};
  Listener b{"b", &calls};
  Signal<int> signal;
  // b goes in first although a is declared first, so the expected b:7, a:7 reflects registration
  // order. The two forms of Register feed one list.
  signal.Register<&Listener::OnValue>(b);
  signal.Register(Handler<int>::Of<&Listener::OnValue>(a));
  signal.Invoke(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:7", "a:7"}));

  Signal<int, float, std::string> three;
  three.Register<&Listener::OnThree>(a);
  calls.clear();
  three.Invoke(1, 2.f, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1,2,x"}));
}

TEST(SignalTest, FreshHandlerForSameMemberUnregistersTheRegisteredOne) {
  std::vector<std::string> calls;
  Listener a{"a", &calls};
  Listener b{"b", &calls};
  Signal<> signal;
  signal.Register(Handler<>::Of<&Listener::OnEvent>(a));
  signal.Register(Handler<>::Of<&Listener::OnEvent>(b));
  // A handler built on the spot is enough: a match depends on object and function, so the caller
  // need not keep the registered one.
  signal.Unregister(Handler<>::Of<&Listener::OnEvent>(a));
  signal.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST(SignalTest, RegisteredTwiceRunsTwiceAndNeedsTwoUnregisters) {
  std::vector<std::string> calls;
  Listener a{"a", &calls};
  Signal<> signal;
  signal.Register<&Listener::OnEvent>(a);
  // Duplicates stay separate entries: two calls now, one after the first Unregister, none after
  // the second.
  signal.Register<&Listener::OnEvent>(a);
  signal.Invoke();
  EXPECT_EQ(calls.size(), 2u);

  signal.Unregister<&Listener::OnEvent>(a);
  calls.clear();
  signal.Invoke();
  EXPECT_EQ(calls.size(), 1u);

  signal.Unregister<&Listener::OnEvent>(a);
  calls.clear();
  signal.Invoke();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(signal.Action.empty());
}

TEST(SignalTest, UnregisterRemovesTheLastEqualEntry) {
  std::vector<std::string> calls;
  Listener a{"a", &calls};
  Listener b{"b", &calls};
  Signal<> signal;
  signal.Register<&Listener::OnEvent>(a);
  signal.Register<&Listener::OnEvent>(b);
  signal.Register<&Listener::OnEvent>(a);
  // The list is a, b, a. Dropping the last a leaves a, b; dropping the first would leave b, a and
  // fail the comparison.
  signal.Unregister<&Listener::OnEvent>(a);
  signal.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST(SignalTest, AbsentOrEmptyHandlersChangeNothing) {
  std::vector<std::string> calls;
  Listener a{"a", &calls};
  Listener b{"b", &calls};
  Signal<> signal;
  // An empty handler is not stored, so the list stays empty and Invoke has nothing to run.
  signal.Register(Handler<>());
  EXPECT_TRUE(signal.Action.empty());
  signal.Invoke();

  signal.Register<&Listener::OnEvent>(a);
  signal.Unregister<&Listener::OnEvent>(b);
  signal.Unregister(Handler<>::Lambda([] {}));
  signal.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST(SignalTest, EmptyRemovesEveryHandler) {
  std::vector<std::string> calls;
  Listener a{"a", &calls};
  Signal<int> signal;
  signal.Register<&Listener::OnValue>(a);
  signal.Register<&Listener::OnValue>(a);
  signal.Empty();
  signal.Invoke(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(signal.Action.size(), 0u);
}

// A handler that changes the list during an invocation: the invocation keeps the list it began with.
TEST(SignalTest, InvokeWorksOnTheListAsItWasWhenItBegan) {
  std::vector<std::string> calls;
  Listener late{"late", &calls};
  Listener added{"added", &calls};
  Signal<> signal;
  signal.Register(Handler<>::Lambda([&] {
    calls.push_back("first");
    // late is already in the running invocation's list, so it still runs once after this; added
    // has to wait for the next Invoke.
    signal.Unregister<&Listener::OnEvent>(late);
    signal.Register<&Listener::OnEvent>(added);
  }));
  signal.Register<&Listener::OnEvent>(late);

  signal.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));

  calls.clear();
  signal.Invoke();
  // "late" is gone; "added" was registered once by the first run and again by this one.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(SignalTest, ReentrantInvokeUsesItsOwnSnapshot) {
  std::vector<std::string> calls;
  Signal<int> signal;
  signal.Register(Handler<int>::Lambda([&](int depth) {
    calls.push_back("outer" + std::to_string(depth));
    // The depth check stops the recursion after one level. The inner Invoke runs both handlers
    // before the outer one gets to its second, which gives outer0, outer1, second1, second0.
    if (depth == 0) signal.Invoke(1);
  }));
  signal.Register(
      Handler<int>::Lambda([&](int depth) { calls.push_back("second" + std::to_string(depth)); }));
  signal.Invoke(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1", "second1", "second0"}));
}

TEST(SignalTest, FailingHandlerEndsTheInvocation) {
  std::vector<std::string> calls;
  Listener after{"after", &calls};
  Signal<> signal;
  signal.Register(Handler<>::Lambda([] { throw std::runtime_error("broken"); }));
  signal.Register<&Listener::OnEvent>(after);
  EXPECT_THROW(signal.Invoke(), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

TEST(SignalTest, ACopyStartsEmptyAndAMoveKeepsTheHandlers) {
  std::vector<std::string> calls;
  Listener a{"a", &calls};
  Signal<> original;
  original.Register<&Listener::OnEvent>(a);

  // Registrations are not copied, so invoking the copy leaves calls empty.
  Signal<> copy = original;
  copy.Invoke();
  EXPECT_TRUE(calls.empty());

  Signal<> assigned;
  Listener b{"b", &calls};
  assigned.Register<&Listener::OnEvent>(b);
  assigned = original;  // keeps its own subscriptions
  assigned.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

  calls.clear();
  std::vector<Signal<>> moved;
  moved.push_back(std::move(original));
  moved.emplace_back();  // reallocation moves the first one
  moved[0].Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST(SignalTest, UsableThroughItsInterface) {
  std::vector<std::string> calls;
  freeCalls = &calls;
  Signal<> signal;
  ISignal<>& asInterface = signal;
  asInterface.Register(Handler<>::Of<&FreeHandler>());
  asInterface.Invoke();
  asInterface.Unregister(Handler<>::Of<&FreeHandler>());
  asInterface.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"free"}));
  // calls is local to this test, so the pointer is cleared before it would dangle.
  freeCalls = nullptr;
}

}  // namespace
}  // namespace vellomar
