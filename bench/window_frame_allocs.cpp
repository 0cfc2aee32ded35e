// Heap allocations in frames of the game in a real SDL window, once warm: the program's own
// start-up (window renderer, SQLite store in a fresh data folder, the play scene), the autoplay
// bot playing from level 1-1 on. Ours are counted apart from everyone's: the game allocates only through
// operator new (it never calls malloc itself), while SDL, the GL driver, the font library and
// SQLite call malloc. Both are hooked here: operator new counts ours and takes its memory from
// the hooked malloc, which counts every allocation of the process.
//
// VELLOMAR_ALLOCS_FRAMES=N counts N frames of play instead of 600; VELLOMAR_ALLOCS_VERBOSE=1
// names each frame that allocated.
//
// Without a display (no DISPLAY or WAYLAND_DISPLAY, as in CI) the window opens on SDL's offscreen
// video driver, or its dummy one. Prints what it measured, then one JSON line of numbers:
//   ours_per_frame, all_per_frame (allocations a frame over the counted frames), ours_frames (how
//   many of the counted frames allocated at all through operator new), frames.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "bench_smoke.h"
#include "framework/core/log.h"
#include "framework/core/service_provider.h"
#include "framework/scene/application_events.h"
#include "game/match/match_service.h"
#include "game/scene/game_start.h"
#include "game/scene/play_scene.h"
#include "platform/app/application.h"
#include "platform/app/options.h"
#include "platform/app/ui_input.h"
#include "platform/assets/assets.h"
#include "platform/scene/frame_loop.h"
#include "platform/storage/storage.h"
#include "platform/time/time.h"

namespace {

std::atomic<int64_t> allAllocations{0};
std::atomic<int64_t> ourAllocations{0};

}  // namespace

extern "C" {
// The C library's own allocator under the hooks below (its names, not ours).
void* __libc_malloc(size_t size);                      // NOLINT(readability-identifier-naming)
void* __libc_calloc(size_t count, size_t size);        // NOLINT(readability-identifier-naming)
void* __libc_realloc(void* memory, size_t size);       // NOLINT(readability-identifier-naming)
void* __libc_memalign(size_t alignment, size_t size);  // NOLINT(readability-identifier-naming)
void __libc_free(void* memory);                        // NOLINT(readability-identifier-naming)

void* malloc(size_t size) {
  allAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  allAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* memory, size_t size) {
  allAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(memory, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  allAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** memory, size_t alignment, size_t size) {
  allAllocations.fetch_add(1, std::memory_order_relaxed);
  *memory = __libc_memalign(alignment, size);
  return *memory != nullptr ? 0 : ENOMEM;
}
void free(void* memory) { __libc_free(memory); }
}

namespace {
void* Allocate(std::size_t size) {
  ourAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ourAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace vellomar {
namespace {

constexpr float kStep = 1.f / 60.f;

// CI has no display: a window still opens on SDL's offscreen driver, else its dummy one.
void ChooseVideoDriver() {
  // Sound is beside the point here: no device is opened for it.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return;
  if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) return;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

// One window frame as the program's loop runs it: the window's events, then the frame.
bool WindowFrame(Application& application) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (!application.HandleEvent(event)) return false;
  }
  application.loop().Frame(kStep);
  return !application.loop().quitRequested();
}

// Opens the game's window, plays, counts; 2 when the offscreen driver gives no window.
int CountFrames() {
  Options options;
  options.headless = false;
  options.autoplay = true;
  options.seed = 1;
  options.level = LevelNumber{1, 1};
  {
    Application application(options, VELLOMAR_SOURCE_ASSETS);
    if (!application.ready() && std::getenv("SDL_VIDEODRIVER") != nullptr &&
        std::string(std::getenv("SDL_VIDEODRIVER")) == "offscreen") {
      std::fprintf(stderr, "window_frame_allocs: the offscreen driver opened no window; trying dummy\n");
      return 2;
    }
    if (!application.ready()) {
      std::fprintf(stderr, "window_frame_allocs: the window could not be opened\n");
      return 1;
    }
    UiInput::Install(application);
    BuildGameScene(application);
    // Warm: the bot plays through a level, its end and the start of the next, so the pools and
    // buffers have grown as play makes them; then only frames of play are counted (a level's
    // end and the loading of the next are not play).
    const bool smoke = BenchSmoke();
    const int warmFrames = smoke ? 60 : 2400;
    // VELLOMAR_ALLOCS_FRAMES counts more frames of play, to catch what allocates only now and then.
    const char* const framesAsked = std::getenv("VELLOMAR_ALLOCS_FRAMES");
    const int countedFrames = smoke ? 30 : framesAsked != nullptr ? std::max(1, std::atoi(framesAsked)) : 600;
    const MatchService& match = *ServiceProvider::GetService<MatchService>();
    bool open = true;
    for (int frame = 0; open && frame < warmFrames; ++frame) open = WindowFrame(application);
    int64_t ours = 0, all = 0, oursFrames = 0;
    int counted = 0;
    for (int frame = 0; open && counted < countedFrames && frame < 20 * countedFrames; ++frame) {
      const bool playing = match.MatchState() == MatchState::PLAYING;
      const int64_t oursBefore = ourAllocations.load();
      const int64_t allBefore = allAllocations.load();
      open = WindowFrame(application);
      if (!playing || match.MatchState() != MatchState::PLAYING) continue;
      const int64_t oursMade = ourAllocations.load() - oursBefore;
      if (oursMade > 0 && std::getenv("VELLOMAR_ALLOCS_VERBOSE") != nullptr)
        std::printf("frame %d of play: %lld of ours\n", counted, static_cast<long long>(oursMade));
      ours += oursMade;
      all += allAllocations.load() - allBefore;
      oursFrames += oursMade > 0 ? 1 : 0;
      ++counted;
    }
    SendApplicationQuit(application.scene());
    std::printf("video driver %s, %d frames of play counted after %d warm\n", SDL_GetCurrentVideoDriver(),
                counted, warmFrames);
    const double frames = counted > 0 ? counted : 1;
    std::printf(
        "{\"ours_per_frame\": %.3f, \"all_per_frame\": %.3f, \"ours_frames\": %lld, \"frames\": %d}\n",
        static_cast<double>(ours) / frames, static_cast<double>(all) / frames,
        static_cast<long long>(oursFrames), counted);
    return counted > 0 ? 0 : 1;
  }
}

int Run() {
  ChooseVideoDriver();
  Log::SetEchoToStderr(false);
  Assets::SetRoot(VELLOMAR_SOURCE_ASSETS);
  if (const auto broken = CheckGameContent()) {
    std::fprintf(stderr, "window_frame_allocs: %s\n", broken->Text().c_str());
    return 1;
  }
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("vellomar_window_allocs_" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  if (!Storage::InstallDatabase(data)) {
    std::fprintf(stderr, "window_frame_allocs: no store in %s\n", data.string().c_str());
    return 1;
  }
  const int result = CountFrames();
  Storage::Reset();
  std::error_code error;
  std::filesystem::remove_all(data, error);
  return result;
}

}  // namespace
}  // namespace vellomar

int main() {
  const int result = vellomar::Run();
  if (result != 2) return result;
  // The offscreen driver could not make a window here: the dummy one always can.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_Quit();
  return vellomar::Run();
}
