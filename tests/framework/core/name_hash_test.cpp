#include "framework/core/name_hash.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

// Pinned values: saves store these ids, so a change of the function would orphan every item.
struct HashCase {
  const char* name;
  int32_t hash;
};
constexpr HashCase kHashes[] = {
    {"", -2128831035},
    {"a", -468965076},
    {"HasPlayedBefore", -1206539829},
    {"Game", -1032445145},
    {"Ball_Default", 1647480562},
};

TEST(NameHashTest, MatchesPinnedValues) {
  for (const HashCase& c : kHashes) EXPECT_EQ(NameHash(c.name), c.hash) << c.name;
}

TEST(NameHashTest, HashesUtf8BytesAndIsUsableAtCompileTime) {
  static_assert(NameHash("a") == -468965076);
  EXPECT_NE(NameHash("é"), NameHash("e"));
  EXPECT_EQ(NameHash("\xC3\xA9"), NameHash("é"));
}

}  // namespace
}  // namespace vellomar
