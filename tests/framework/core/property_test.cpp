/*
 * Checks an observable value: Set stores it and calls the registered handlers, and Register calls
 * the new handler at once with the current value. A later Set reports only a value that differs
 * from the stored one, but the first Set reports even an equal one. Recorder keeps the reported
 * values in order, and tests that care only about later reports clear it after Register.
 */
#include "framework/core/property.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace vellomar {
namespace {

// Collects every value a property reports.
template <class T>
struct Recorder {
  std::vector<T> seen;
  void OnChange(T value) { seen.push_back(value); }
};

TEST(PropertyTest, FirstSetAlwaysNotifiesLaterSetsOnlyOnChange) {
  struct Step {
    int value;
    bool notifies;
  };
  struct Case {
    const char* what;
    bool hasInitial;
    int initial;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"default-built, storing the default",
       false,
       0,
       {{0, true}, {0, false}, {1, true}, {1, false}, {0, true}}},
      {"built with 5, storing 5", true, 5, {{5, true}, {5, false}, {6, true}}},
      {"built with 5, storing another value first", true, 5, {{3, true}, {3, false}}},
  };
  for (const Case& c : cases) {
    Property<int> property = c.hasInitial ? Property<int>(c.initial) : Property<int>();
    Recorder<int> recorder;
    // The handler refers to this very recorder, so the recorder has to stay alive for as long as
    // the property may notify it.
    property.Register<&Recorder<int>::OnChange>(recorder);
    recorder.seen.clear();  // drop the replay of Register
    std::vector<int> expected;
    for (const Step& step : c.steps) {
      property.Set(step.value);
      if (step.notifies) expected.push_back(step.value);
      // Checked on silent steps too, since a Set that reports nothing must still leave the given
      // value in place.
      EXPECT_EQ(property.Value(), step.value) << c.what;
    }
    EXPECT_EQ(recorder.seen, expected) << c.what;
  }
}

TEST(PropertyTest, RegisterReplaysTheCurrentValueAtOnce) {
  Property<int> property(5);
  Recorder<int> first;
  property.Register<&Recorder<int>::OnChange>(first);
  EXPECT_EQ(first.seen, (std::vector<int>{5}));

  property.Set(8);
  Recorder<int> second;
  property.Register<&Recorder<int>::OnChange>(second);
  EXPECT_EQ(second.seen, (std::vector<int>{8}));
  // The 8 appears once: registering a second handler replays the value to that handler alone.
  EXPECT_EQ(first.seen, (std::vector<int>{5, 8}));
}

TEST(PropertyTest, UnregisterAndEmptyStopNotifications) {
  Property<bool> property;
  Recorder<bool> a;
  Recorder<bool> b;
  property.Register<&Recorder<bool>::OnChange>(a);
  property.Register<&Recorder<bool>::OnChange>(b);
  // A handler built anew from the same method and object matches the registered one, so the caller
  // need not keep the original for removal.
  property.Unregister(Handler<bool>::Of<&Recorder<bool>::OnChange>(a));
  property.Set(true);
  // The single false is the replay from Register; the true that was set later did not arrive.
  EXPECT_EQ(a.seen, (std::vector<bool>{false}));
  EXPECT_EQ(b.seen, (std::vector<bool>{false, true}));

  property.Empty();
  // Differs from the stored true, so it would reach b if Empty had left b registered.
  property.Set(false);
  EXPECT_EQ(b.seen, (std::vector<bool>{false, true}));
}

TEST(PropertyTest, RegisteringAnEmptyHandlerCallsNothing) {
  Property<int> property(2);
  // Both the replay here and the Set below have to pass over a handler with no target.
  property.Register(Handler<int>());
  property.Set(3);
  EXPECT_EQ(property.Value(), 3);
}

TEST(PropertyTest, ComparesHashesAndPrintsItsValue) {
  Property<int> a(4);
  Property<int> b;
  b.Set(4);
  Property<int> c(5);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a != c);
  // The hash is that of the bare value, in keeping with equality, which ignores whether the value
  // came from the constructor or from Set.
  EXPECT_EQ(std::hash<Property<int>>{}(a), std::hash<int>{}(4));
  std::ostringstream text;
  text << c;
  EXPECT_EQ(text.str(), "5");
  const int asInt = c;
  EXPECT_EQ(asInt, 5);
}

struct Target {
  int id;
};

TEST(PropertyNullableTest, NullIsAValueAndIdentityDecidesChange) {
  Target x{1};
  Target sameContentOtherObject{1};
  PropertyNullable<Target> property;
  Recorder<Target*> recorder;
  property.Register<&Recorder<Target*>::OnChange>(recorder);
  recorder.seen.clear();

  // Of these five calls three report: the first null, the first &x, and the other object, which
  // counts as a change although its content equals that of x.
  property.Set(nullptr);
  property.Set(nullptr);
  property.Set(&x);
  property.Set(&x);
  property.Set(&sameContentOtherObject);
  EXPECT_EQ(recorder.seen, (std::vector<Target*>{nullptr, &x, &sameContentOtherObject}));
}

TEST(PropertyTest, NullPointerIsRefusedWithALogLine) {
  LogCapture log;
  Target x{1};
  Property<Target*> property(&x);
  // Where PropertyNullable takes null as a value, Property keeps its old pointer and writes one
  // error line.
  property.Set(nullptr);
  EXPECT_EQ(property.Value(), &x);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace vellomar
