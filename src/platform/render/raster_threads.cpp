#include "platform/render/raster_threads.h"

#include <algorithm>

namespace vellomar {

RasterThreads::RasterThreads(int threads) {
  for (int band = 1; band < threads; ++band) _workers.emplace_back([this, band] { Work(band); });
}

RasterThreads::~RasterThreads() {
  {
    const std::lock_guard lock(_mutex);
    _stop = true;
  }
  _start.notify_all();
  for (std::thread& worker : _workers) worker.join();
}

int RasterThreads::DefaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(cores), 1, 4);
}

void RasterThreads::Run(Job job, void* context) {
  if (_workers.empty()) {
    job(context, 0, 1);
    return;
  }
  {
    const std::lock_guard lock(_mutex);
    _job = job;
    _context = context;
    _running = static_cast<int>(_workers.size());
    ++_generation;
  }
  _start.notify_all();
  job(context, 0, threads());
  std::unique_lock lock(_mutex);
  _done.wait(lock, [this] { return _running == 0; });
}

void RasterThreads::Work(int band) {
  uint64_t seen = 0;
  std::unique_lock lock(_mutex);
  for (;;) {
    _start.wait(lock, [&] { return _stop || _generation != seen; });
    if (_stop) return;
    seen = _generation;
    const Job job = _job;
    void* const context = _context;
    lock.unlock();
    job(context, band, threads());
    lock.lock();
    if (--_running == 0) _done.notify_one();
  }
}

}  // namespace vellomar
