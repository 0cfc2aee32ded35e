/*
 * Checks an array that keeps its live elements in the first Count slots of a store that may be
 * larger. Removal does not keep the order: the last live element fills the hole. Indexing is
 * bounded by the capacity while searches and enumeration stop at Count, and several tests use that
 * gap to look at slots behind the live part.
 */
#include "framework/core/high_speed_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellomar {
namespace {

// Goes through the array's own iteration, so the result holds just the elements below Count.
std::vector<std::string> Live(const HighSpeedArray<std::string>& array) {
  std::vector<std::string> live;
  for (const std::string& item : array) live.push_back(item);
  return live;
}

// The array comes out full, with Count and Capacity both equal to the number of items, so the next
// Add has to grow it.
HighSpeedArray<std::string> Of(std::vector<std::string> items) { return HighSpeedArray<std::string>(items); }

TEST(HighSpeedArrayTest, GrowsByHalfRoundedUpKeepingElements) {
  struct Case {
    int32_t capacity;
    int32_t grown;
  };
  // The new capacity is the old one plus half of it, rounded up: 3 gives 3 + 2 = 5. From 0 that
  // sum would stay 0, so an empty array has to grow to 1 instead.
  const Case cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 5}, {4, 6}, {16, 24}, {100, 150}, {4096, 6144}};
  for (const Case& c : cases) {
    HighSpeedArray<int> array(c.capacity);
    // Filling up to the capacity must not grow the store; the single Add after the check does.
    for (int i = 0; i < c.capacity; ++i) array.Add(i * 10);
    EXPECT_EQ(array.Capacity(), c.capacity);
    array.Add(-1);
    EXPECT_EQ(array.Capacity(), c.grown) << "from " << c.capacity;
    ASSERT_EQ(array.Count(), c.capacity + 1);
    for (int i = 0; i < c.capacity; ++i) EXPECT_EQ(array[i], i * 10);
    EXPECT_EQ(array[c.capacity], -1);
  }
}

TEST(HighSpeedArrayTest, RemovalMovesTheLastElementIntoTheHole) {
  struct Case {
    const char* what;
    std::vector<std::string> start;
    int32_t index;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"middle", {"a", "b", "c", "d"}, 1, {"a", "d", "c"}},
      {"first", {"a", "b", "c", "d"}, 0, {"d", "b", "c"}},
      {"last", {"a", "b", "c", "d"}, 3, {"a", "b", "c"}},
      {"only", {"a"}, 0, {}},
  };
  for (const Case& c : cases) {
    HighSpeedArray<std::string> array = Of(c.start);
    array.RemoveAt(c.index);
    EXPECT_EQ(Live(array), c.after) << c.what;
    // The vacated slot is reset, so no stale copy of the moved element stays reachable.
    EXPECT_EQ(array[array.Count()], "") << c.what;
  }
}

TEST(HighSpeedArrayTest, RemoveAtPastCountFailsAndLeavesTheArray) {
  HighSpeedArray<std::string> array = Of({"a", "b"});
  array.Add("c");  // capacity 3, count 3
  // Takes "c" away and leaves Count 2 with capacity 3, so index 2 is still a slot of the store but
  // no longer a live element.
  array.RemoveAt(2);
  try {
    array.RemoveAt(2);
    FAIL() << "no error";
  } catch (const ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Index 2 is higher than Count 2");
  }
  EXPECT_THROW(array.RemoveAt(-1), std::out_of_range);
  EXPECT_EQ(Live(array), (std::vector<std::string>{"a", "b"}));
}

TEST(HighSpeedArrayTest, RemoveAllRemovesEveryMatchExactlyOnce) {
  struct Case {
    std::vector<std::string> start;
    std::vector<std::string> after;
  };
  // In the first case removing slot 0 moves the last "x" into it. A loop that stepped on after
  // each removal would miss that one, so the moved element has to be tested in the same slot.
  const Case cases[] = {
      {{"x", "x", "y", "x"}, {"y"}},
      {{"x", "x", "x"}, {}},
      {{"y", "x", "z", "x"}, {"y", "z"}},
      {{"y", "z"}, {"y", "z"}},
  };
  for (const Case& c : cases) {
    HighSpeedArray<std::string> array = Of(c.start);
    int tested = 0;
    array.RemoveAll([&](const std::string& s) {
      ++tested;
      return s == "x";
    });
    auto live = Live(array);
    // Removal may reorder the survivors, so the comparison is made on sorted contents.
    std::sort(live.begin(), live.end());
    EXPECT_EQ(live, c.after);
    // Equal counts show that no element is skipped and none is tested again after being moved.
    EXPECT_EQ(tested, static_cast<int>(c.start.size()));
  }
}

TEST(HighSpeedArrayTest, RemoveByEntryAndPredicate) {
  HighSpeedArray<std::string> array = Of({"a", "b", "c", "b"});
  EXPECT_FALSE(array.Remove(std::string("q")));
  EXPECT_EQ(Live(array), (std::vector<std::string>{"a", "b", "c", "b"}));

  EXPECT_TRUE(array.Remove(std::string("b")));  // the first b
  // The b at index 1 goes and the b at the end takes its slot, so the result reads a, b, c.
  EXPECT_EQ(Live(array), (std::vector<std::string>{"a", "b", "c"}));

  EXPECT_TRUE(array.Remove([](const std::string& s) { return s == "a"; }));
  // Removing "a" has left c, b. The value after the predicate is handed to it as its second
  // argument, so the lambda needs no capture.
  EXPECT_TRUE(
      array.Remove([](const std::string& s, const std::string& p) { return s == p; }, std::string("b")));
  EXPECT_EQ(Live(array), (std::vector<std::string>{"c"}));
}

TEST(HighSpeedArrayTest, ClearKeepsCapacityAndRestartsAtZero) {
  HighSpeedArray<std::string> array = Of({"a", "b", "c"});
  array.Clear();
  EXPECT_EQ(array.Count(), 0);
  EXPECT_EQ(array.Capacity(), 3);
  array.Add("z");
  EXPECT_EQ(array[0], "z");
  EXPECT_EQ(Live(array), (std::vector<std::string>{"z"}));
}

TEST(HighSpeedArrayTest, SearchesLookOnlyBelowCount) {
  HighSpeedArray<std::string> array = Of({"a", "b", "c"});
  array.Clear();  // the slots still hold a, b, c, but none of them is live
  EXPECT_EQ(array[1], "b");
  EXPECT_EQ(array.IndexOf(std::string("b")), -1);
  EXPECT_FALSE(array.Any([](const std::string& s) { return s == "b"; }));
  EXPECT_FALSE(array.Contains(std::string("b")));
  EXPECT_EQ(array.Find([](const std::string& s) { return s == "b"; }), "");

  array.AddRange(std::vector<std::string>{"p", "q", "r"});
  EXPECT_EQ(array.IndexOf([](const std::string& s) { return s == "q"; }), 1);
  // All three strings have size 1, so the answer 0 shows that the first match wins.
  EXPECT_EQ(array.IndexOf([](const std::string& s, int n) { return s.size() == static_cast<size_t>(n); }, 1),
            0);
  EXPECT_EQ(array.Find([](const std::string& s, char c) { return s[0] == c; }, 'r'), "r");
  EXPECT_TRUE(array.Exists([](const std::string& s) { return s == "r"; }));
}

TEST(HighSpeedArrayTest, BulkOperations) {
  HighSpeedArray<int> array(std::vector<int>{1, 2, 3, 4});
  HighSpeedArray<int> more(std::vector<int>{5, 6});
  array.AddRange(more);
  EXPECT_EQ(array.Count(), 6);
  // The sum of 1 to 6 is 21, and the selector doubles each value before it is added.
  EXPECT_EQ(array.Sum([](int v) { return v * 2; }), 42);

  array.Revert();
  std::vector<int> copied(8, 0);
  // The offset applies to the destination: six elements fill slots 1 to 6 of 8, and the zeros at
  // both ends stay.
  array.CopyTo(copied, 1);
  EXPECT_EQ(copied, (std::vector<int>{0, 6, 5, 4, 3, 2, 1, 0}));

  // Shrinking below Count drops elements and lowers Count to 4. The removal that follows leaves
  // three, and Trim brings the capacity down to match.
  array.SetCapacity(4);
  EXPECT_EQ(array.Capacity(), 4);
  EXPECT_EQ(array.Count(), 4);
  array.RemoveAt(0);
  array.Trim();
  EXPECT_EQ(array.Capacity(), 3);

  // Unlike Clear, which leaves the old elements in their slots, Empty also overwrites the slots
  // with the given value.
  array.Empty(-7);
  EXPECT_EQ(array.Count(), 0);
  EXPECT_EQ(array[0], -7);
  EXPECT_EQ(array[2], -7);

  int visited = 0;
  // Only slot 0 is live again, so the -7 in the other slots must not enter the sum.
  array.Add(9);
  array.ForEach([&](int& v) { visited += v; });
  EXPECT_EQ(visited, 9);
}

TEST(HighSpeedArrayTest, IndexingIsCheckedAgainstCapacity) {
  HighSpeedArray<int> array(4);
  array.Add(1);
  EXPECT_NO_THROW(array[3] = 5);  // beyond Count, within capacity
  EXPECT_THROW(array[4], std::out_of_range);
  EXPECT_THROW(array[-1], std::out_of_range);
  EXPECT_THROW(HighSpeedArray<int>(-1), ArgumentError);
}

TEST(HighSpeedArrayTest, EnumerationReadsCountAfreshAtEachStep) {
  HighSpeedArray<std::string> array = Of({"a", "b", "c", "d"});
  std::vector<std::string> visited;
  for (const std::string& item : array) {
    visited.push_back(item);
    // Removing the current element moves "d" here; advancing skips it.
    if (item == "b") array.RemoveAt(1);
  }
  // After the removal the array is a, d, c with Count 3. The loop goes on to index 2, reads c and
  // ends there, where an end fixed at the start would have led it to a fourth slot.
  EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace vellomar
