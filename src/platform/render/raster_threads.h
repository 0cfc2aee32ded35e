#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace vellomar {

// A few threads that draw one job in bands alongside the thread that asks: made once with the
// renderer, so a frame starts no thread and allocates nothing.
class RasterThreads {
 public:
  using Job = void (*)(void* context, int band, int bands);

  // `threads` counts the caller: 1 runs every job on the calling thread alone.
  explicit RasterThreads(int threads);
  ~RasterThreads();
  RasterThreads(const RasterThreads&) = delete;
  RasterThreads& operator=(const RasterThreads&) = delete;

  int threads() const { return static_cast<int>(_workers.size()) + 1; }
  // Runs job(context, band, threads()) for every band, band 0 on the calling thread; returns
  // once all are done.
  void Run(Job job, void* context);

  // How many threads a renderer draws with by default: the machine's cores, at most four.
  static int DefaultThreads();

 private:
  void Work(int band);

  std::vector<std::thread> _workers;
  std::mutex _mutex;
  std::condition_variable _start;
  std::condition_variable _done;
  Job _job = nullptr;
  void* _context = nullptr;
  uint64_t _generation = 0;
  int _running = 0;
  bool _stop = false;
};

}  // namespace vellomar
