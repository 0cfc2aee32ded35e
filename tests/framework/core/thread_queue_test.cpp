#include "framework/core/thread_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace vellomar {
namespace {

TEST(ThreadQueueTest, FirstInFirstOut) {
  ThreadQueue<int> queue;
  queue.Enqueue(1);
  queue.EnqueueRange(std::vector<int>{2, 3});
  EXPECT_EQ(queue.Count(), 3);
  EXPECT_EQ(queue.Dequeue(), 1);
  int item = 0;
  EXPECT_TRUE(queue.TryDequeue(item));
  EXPECT_EQ(item, 2);
  queue.Clear();
  EXPECT_FALSE(queue.TryDequeue(item));
  EXPECT_EQ(item, 0);
  EXPECT_THROW(queue.Dequeue(), std::out_of_range);
}

TEST(ThreadQueueTest, HandsItemsFromOneThreadToAnotherInOrder) {
  constexpr int kItems = 20000;
  ThreadQueue<int> queue;
  std::atomic<bool> produced{false};
  std::thread producer([&] {
    for (int i = 0; i < kItems; ++i) queue.Enqueue(i);
    produced = true;
  });
  // Bounded without a clock: once the producer is done every item is in the queue, so an empty
  // queue then ends the wait; a queue that hands out more than it got ends it too.
  std::vector<int> received;
  received.reserve(kItems);
  int item = 0;
  while (static_cast<int>(received.size()) <= kItems) {
    const bool done = produced;
    if (queue.TryDequeue(item)) {
      received.push_back(item);
    } else if (done) {
      break;
    }
  }
  producer.join();
  ASSERT_EQ(static_cast<int>(received.size()), kItems);
  for (int i = 0; i < kItems; ++i) ASSERT_EQ(received[static_cast<size_t>(i)], i);
}

}  // namespace
}  // namespace vellomar
