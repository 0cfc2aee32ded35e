#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vellomar {

// A few threads that draw a stream of pieces of work (a clear, a run of quads) while the thread
// that makes them goes on making more. The target is split into lanes of rows; each piece is drawn
// lane by lane, and a lane takes its pieces strictly in the order published, one thread at a time,
// so the pixels are those of one thread drawing every piece in turn. Made once with the renderer:
// a frame starts no thread and allocates nothing.
//
// The publishing thread calls Publish as pieces become ready and Drain to wait for (and help with)
// the rest; pieces are counted from 0 again after Restart.
class RasterThreads {
 public:
  // Draws piece `piece` over the rows of lane `lane` of `lanes`.
  using Job = void (*)(void* context, int piece, int lane, int lanes);

  // `threads` counts the caller: 1 draws every piece on the calling thread, as it is published.
  RasterThreads(int threads, Job job, void* context);
  ~RasterThreads();
  RasterThreads(const RasterThreads&) = delete;
  RasterThreads& operator=(const RasterThreads&) = delete;

  int threads() const { return static_cast<int>(_workers.size()) + 1; }
  // Pieces [0, pieces) are ready to be drawn; the count only grows until Restart.
  void Publish(int pieces);
  // Returns once every published piece is drawn in every lane, drawing alongside the workers.
  void Drain();
  // After Drain: the next piece published is piece 0 again.
  void Restart();

  // How many threads a renderer draws with by default: the machine's cores, at most four.
  static int DefaultThreads();

 private:
  struct Lane;

  void Work(int home);
  // Draws what is published in every lane no other thread holds, starting at `home`; whether
  // anything was drawn.
  bool DrawSome(int home);
  bool HasWork() const;
  bool AllDrawn() const;

  Job _job;
  void* _context;
  int _laneCount;
  std::unique_ptr<Lane[]> _lanes;
  // Pieces are numbered on from run to run, so a lane's count never has to go back: piece p of
  // this run is number _base + p.
  uint64_t _base = 0;
  std::atomic<uint64_t> _published{0};
  std::atomic<int> _sleepers{0};
  std::atomic<bool> _stop{false};
  std::mutex _mutex;
  std::condition_variable _wake;
  std::vector<std::thread> _workers;
};

}  // namespace vellomar
