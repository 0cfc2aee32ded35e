#include "platform/app/application.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/app/input_recorder.h"
#include "platform/app/repeat_frame_filter.h"
#include "platform/app/session_bus.h"
#include "platform/app/startup_clock.h"
#include "platform/audio/audio_system.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/software_renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/window_renderer.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/time/random.h"
#include "platform/time/time.h"
#include "platform/ui/event_system.h"

namespace vellomar {

namespace {

// Set by SIGINT/SIGTERM so a headless run without --frames ends cleanly, as a quit.
std::atomic<bool> interrupted{false};

extern "C" void OnInterrupt(int) { interrupted.store(true); }

// Longest frame the game is told about, so a stall (a dragged window) is not a leap.
constexpr float kMaximumFrameSeconds = 0.25f;

}  // namespace

Application::Application(Options options, std::filesystem::path assetRoot)
    : _options(std::move(options)), _assetRoot(std::move(assetRoot)), _scene(std::make_unique<Scene>()) {
  Log::Info("Assets from " + _assetRoot.string());
  _scene->MakeActive();
  // The sprites are placed before the first frame and painted when it is drawn; the window takes
  // the atlas now, and opens before anything else is made so it shows as early as it can.
  _atlas = &_scene->AddSystem<SpriteAtlas>();
  if (!_options.headless) {
    DisableSessionBusAutolaunch();
    auto window = std::make_unique<WindowRenderer>(*_atlas, "Vellomar", _options.width, _options.height);
    VM_FAIL_COND_MSG(!window->ok(),
                     "The window could not be opened; run with --headless where there is no display");
    _window = window.get();
    _window->SetKeepLastFrame(_options.screenshot.has_value() || _options.script.has_value());
    _renderer = std::move(window);
    _repeatFilter = std::make_unique<RepeatFrameFilter>(*_renderer, *_atlas);
  }
  // Before any object of the scene, so every audio source of the game plays on the device (or
  // silently).
  _scene->AddSystem<AudioSystem>(AudioSystem::OpenBackend(_options.headless));
  AddGeneratedSprites(*_atlas);
  _atlas->AddPngFolder(_assetRoot / "sprites");
  if (_options.seed) Random::Seed(*_options.seed);

  if (_options.headless) {
    // Headless draws only to take a screenshot (a script may take some).
    if (_options.screenshot || _options.script) {
      _renderer = std::make_unique<SoftwareRenderer>(*_atlas, _options.width, _options.height);
    } else {
      _renderer = std::make_unique<NullRenderer>(_options.width, _options.height);
    }
  }
  _renderSystem = &RenderSystem::Install(*_scene, renderer(), *_atlas);
  _loop = std::make_unique<FrameLoop>(*_scene);
  _ready = true;
}

Application::~Application() {
  // Objects go first, while everything they may reach in OnDisable/OnDestroy still exists.
  _scene->DestroyAll();
  _loop.reset();
  _repeatFilter.reset();
  _renderer.reset();
  _scene.reset();
  // SDL's own helpers (the desktop bus, the video drivers) are released only here.
  SDL_Quit();
}

Renderer& Application::renderer() const {
  if (_repeatFilter) return *_repeatFilter;
  return *_renderer;
}

void Application::Quit() {
  if (_loop) _loop->Quit();
}

int Application::Run() {
  if (!_ready) return 1;
  interrupted.store(false);
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  const int result = _options.headless ? RunHeadless() : RunWindow();
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  return result;
}

void Application::NoteFrameDone(int frame) const {
  if (frame != 0) return;
  char line[64];
  std::snprintf(line, sizeof line, "[Application]: first frame after %.1f ms", SecondsSinceStart() * 1000.0);
  Log::Info(line);
}

int Application::RunHeadless() {
  // Frames are not drawn headless; a screenshot draws the state the run ended in, once.
  _renderSystem->SetDrawing(false);
  for (int frame = 0; !_loop->quitRequested() && !interrupted.load(); ++frame) {
    if (_options.frames && frame >= *_options.frames) break;
    _loop->RunFrames(1);
    NoteFrameDone(frame);
  }
  if (_options.screenshot) _renderSystem->DrawFrame();
  return FinishScreenshot() ? 0 : 1;
}

void Application::DeliverEvent(const SDL_Event& event) const {
  for (const EventHandler& handler : _eventHandlers) handler(event);
}

bool Application::PumpEvents() {
  InputRecorder* recorder = _scene->GetSystem<InputRecorder>();
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // Another window's events (none the game opens today) are the handlers' alone.
    const bool ours = event.type != SDL_WINDOWEVENT || event.window.windowID == _window->WindowId();
    if (!ours) {
      DeliverEvent(event);
      continue;
    }
    if (recorder != nullptr) recorder->NoteWindowEvent(event);
    if (!HandleEvent(event)) open = false;
  }
  return open;
}

bool Application::HandleEvent(const SDL_Event& event) {
  DeliverEvent(event);
  bool open = true;
  if (event.type == SDL_QUIT) open = false;
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_CLOSE:
        open = false;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_FOCUS_LOST:
        if (_focusHandler) _focusHandler(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_RESTORED:
        if (_pauseHandler) _pauseHandler(event.window.event == SDL_WINDOWEVENT_MINIMIZED);
        if (_repeatFilter) _repeatFilter->Invalidate();
        break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        // What the window showed may be gone: the next frame is drawn even if it is the same.
        if (_repeatFilter) _repeatFilter->Invalidate();
        break;
      default:
        break;
    }
  }
  if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
    // Escape is the game's "back" once a screen listens for it; until then it quits.
    if (event.key.keysym.sym == SDLK_ESCAPE) {
      const EventSystem* events = _scene->GetSystem<EventSystem>();
      if (events == nullptr || !events->HandlesBack()) open = false;
    }
    if (event.key.keysym.sym == SDLK_F11 && _window != nullptr) _window->ToggleFullscreen();
  }
  return open;
}

int Application::RunWindow() {
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t previous = SDL_GetPerformanceCounter();
  float delta = Time::fixedDeltaTime();
  InputRecorder* recorder = _scene->GetSystem<InputRecorder>();
  for (int frame = 0; !_loop->quitRequested() && !interrupted.load(); ++frame) {
    if (_options.frames && frame >= *_options.frames) break;
    if (!PumpEvents()) break;
    if (recorder != nullptr) recorder->NoteStep(delta);
    _loop->Frame(delta);
    NoteFrameDone(frame);
    // Without vsync, or when the frame was the same as the one on screen (nothing was presented to
    // wait on), the frame rate is capped at the target by sleeping, so a window doesn't spin a core.
    const int target = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    if (!_window->vsync() || !_repeatFilter->presentedLastFrame()) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - previous) / ticksPerSecond;
      const double budget = 1.0 / target;
      if (spent < budget) SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000.0));
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    delta = std::min(static_cast<float>(static_cast<double>(now - previous) / ticksPerSecond),
                     kMaximumFrameSeconds);
    previous = now;
  }
  return FinishScreenshot() ? 0 : 1;
}

bool Application::FinishScreenshot() {
  if (!_options.screenshot) return true;
  return _renderer->SaveScreenshot(*_options.screenshot);
}

}  // namespace vellomar
