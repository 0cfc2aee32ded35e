/*
 * Checks that a watch gives back a pointer to its owner while the owner lives and null afterwards,
 * without keeping the owner alive.
 */
#include "framework/core/alive_token.h"

#include <gtest/gtest.h>

#include <memory>

namespace vellomar {
namespace {

struct Requester {
  AliveToken<Requester> alive{*this};
  int answers = 0;
};

TEST(AliveTokenTest, AWatchFindsItsOwnerUntilTheOwnerIsGone) {
  auto requester = std::make_unique<Requester>();
  const AliveToken<Requester>::Watch watch = requester->alive.Watched();
  ASSERT_EQ(watch.Lock(), requester.get());
  ++watch.Lock()->answers;
  EXPECT_EQ(requester->answers, 1);
  requester.reset();
  EXPECT_EQ(watch.Lock(), nullptr);
  // A watch that was never bound acts like one whose owner is gone.
  EXPECT_EQ(AliveToken<Requester>::Watch().Lock(), nullptr);
}

}  // namespace
}  // namespace vellomar
