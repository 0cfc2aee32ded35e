#include "platform/render/raster_threads.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vellomar {

// Each lane on its own cache line: every thread polls every lane's count.
struct alignas(64) RasterThreads::Lane {
  // Pieces (by number) this lane has drawn: all those below.
  std::atomic<uint64_t> drawn{0};
  // Held by the one thread drawing this lane; taking it (acquire) sees every pixel the last holder
  // wrote, letting go (release) hands them on.
  std::atomic<bool> busy{false};
};

namespace {

// How often an idle worker looks for work before it sleeps: about the time a piece takes to be
// made, so a worker keeps up with the publisher without a wake-up per piece.
constexpr int kIdlePolls = 4000;

void Pause() {
#if defined(__SSE2__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

}  // namespace

RasterThreads::RasterThreads(int threads, Job job, void* context)
    : _job(job),
      _context(context),
      _laneCount(std::max(threads, 1)),
      _lanes(std::make_unique<Lane[]>(static_cast<size_t>(_laneCount))) {
  for (int home = 1; home < threads; ++home) _workers.emplace_back([this, home] { Work(home); });
}

RasterThreads::~RasterThreads() {
  Drain();
  {
    const std::lock_guard lock(_mutex);
    _stop.store(true);
  }
  _wake.notify_all();
  for (std::thread& worker : _workers) worker.join();
}

int RasterThreads::DefaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(cores), 1, 4);
}

void RasterThreads::Publish(int pieces) {
  _published.store(_base + static_cast<uint64_t>(pieces));
  if (_workers.empty()) {
    DrawSome(0);
    return;
  }
  // Paired with the sleeper's count then check (both sequentially consistent): either this sees
  // the sleeper, or the sleeper sees the pieces.
  if (_sleepers.load() > 0) {
    const std::lock_guard lock(_mutex);
    _wake.notify_all();
  }
}

void RasterThreads::Drain() {
  while (!AllDrawn()) {
    if (!DrawSome(0)) Pause();
  }
}

void RasterThreads::Restart() { _base = _published.load(); }

bool RasterThreads::DrawSome(int home) {
  bool drew = false;
  for (int k = 0; k < _laneCount; ++k) {
    const int index = (home + k) % _laneCount;
    Lane& lane = _lanes[static_cast<size_t>(index)];
    if (lane.drawn.load(std::memory_order_acquire) >= _published.load(std::memory_order_acquire)) continue;
    if (lane.busy.load(std::memory_order_relaxed) || lane.busy.exchange(true, std::memory_order_acquire))
      continue;
    const uint64_t from = lane.drawn.load(std::memory_order_relaxed);
    const uint64_t to = _published.load(std::memory_order_acquire);
    if (from < to) {
      // Read only with pieces to draw: they were published after the base of their run was set (a
      // lane caught up with nothing left may be taken while Restart sets the next).
      const uint64_t base = _base;
      for (uint64_t piece = from; piece < to; ++piece)
        _job(_context, static_cast<int>(piece - base), index, _laneCount);
      lane.drawn.store(to, std::memory_order_release);
      drew = true;
    }
    lane.busy.store(false, std::memory_order_release);
  }
  return drew;
}

bool RasterThreads::HasWork() const {
  // A lane another thread holds is no work for this one: its holder looks again once it lets go.
  const uint64_t published = _published.load();
  for (int k = 0; k < _laneCount; ++k) {
    const Lane& lane = _lanes[static_cast<size_t>(k)];
    if (lane.drawn.load() < published && !lane.busy.load()) return true;
  }
  return false;
}

bool RasterThreads::AllDrawn() const {
  const uint64_t published = _published.load(std::memory_order_acquire);
  for (int k = 0; k < _laneCount; ++k) {
    if (_lanes[static_cast<size_t>(k)].drawn.load(std::memory_order_acquire) < published) return false;
  }
  return true;
}

void RasterThreads::Work(int home) {
  int polls = 0;
  for (;;) {
    if (DrawSome(home)) {
      polls = 0;
      continue;
    }
    if (_stop.load(std::memory_order_relaxed)) return;
    if (++polls < kIdlePolls) {
      Pause();
      continue;
    }
    polls = 0;
    std::unique_lock lock(_mutex);
    _sleepers.fetch_add(1);
    _wake.wait(lock, [this] { return _stop.load() || HasWork(); });
    _sleepers.fetch_sub(1);
  }
}

}  // namespace vellomar
