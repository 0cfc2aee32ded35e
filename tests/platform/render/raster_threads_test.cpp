#include "platform/render/raster_threads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace vellomar {
namespace {

// What each lane was given, in the order it was given: a lane is held by one thread at a time, so
// its list needs no lock (and a sanitizer sees any overlap).
struct Record {
  std::vector<std::vector<int>> pieces;
  std::vector<int> lanesSeen;

  static void Job(void* context, int piece, int lane, int lanes) {
    auto& record = *static_cast<Record*>(context);
    record.pieces[static_cast<size_t>(lane)].push_back(piece);
    record.lanesSeen[static_cast<size_t>(lane)] = lanes;
  }
};

// Pieces published one by one while the workers draw, runs started again after each drain: every
// lane gets every piece of a run once, in order, and a drain returns only when all are drawn.
TEST(RasterThreads, EveryLaneDrawsEveryPublishedPieceOnceInOrder) {
  for (const int threads : {1, 2, 3, 4}) {
    SCOPED_TRACE(threads);
    Record record;
    record.pieces.resize(static_cast<size_t>(threads));
    record.lanesSeen.assign(static_cast<size_t>(threads), 0);
    RasterThreads raster(threads, &Record::Job, &record);
    ASSERT_EQ(raster.threads(), threads);
    for (const int run : {1, 40, 3, 700}) {
      for (auto& lane : record.pieces) lane.clear();
      for (int piece = 1; piece <= run; ++piece) {
        raster.Publish(piece);
        // Now and then the publisher is slower than the workers, which then go to sleep.
        if (piece % 97 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      raster.Drain();
      for (int lane = 0; lane < threads; ++lane) {
        const auto& got = record.pieces[static_cast<size_t>(lane)];
        ASSERT_EQ(got.size(), static_cast<size_t>(run)) << "lane " << lane;
        for (int piece = 0; piece < run; ++piece) ASSERT_EQ(got[static_cast<size_t>(piece)], piece);
        EXPECT_EQ(record.lanesSeen[static_cast<size_t>(lane)], threads);
      }
      raster.Restart();
    }
  }
}

// A drain with nothing published, or published twice over, draws nothing more.
TEST(RasterThreads, DrainingAgainDrawsNothingTwice) {
  Record record;
  record.pieces.resize(4);
  record.lanesSeen.assign(4, 0);
  RasterThreads raster(4, &Record::Job, &record);
  raster.Drain();
  raster.Publish(5);
  raster.Publish(5);
  raster.Drain();
  raster.Drain();
  for (const auto& lane : record.pieces) EXPECT_EQ(lane.size(), 5u);
}

}  // namespace
}  // namespace vellomar
