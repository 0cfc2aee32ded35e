#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/app/options.h"

union SDL_Event;

namespace vellomar {

class FrameLoop;
class RepeatFrameFilter;
class Renderer;
class RenderSystem;
class Scene;
class SpriteAtlas;
class WindowRenderer;

// Owns what a run needs, in the order it is torn down last to first: the scene (with the
// sprite atlas and the draw pass), the renderer (a window, a software target for headless
// screenshots, or nothing headless) and the frame loop. Runs frames until a quit.
class Application {
 public:
  // Makes the scene and the renderer; check `ready()` (a window may fail to open).
  Application(Options options, std::filesystem::path assetRoot);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  bool ready() const { return _ready; }
  // Runs frames until the window closes, Escape (unless the UI takes it as back), a Quit
  // request or --frames; writes the screenshot when asked. The process exit code: 0, or 1
  // when the run failed.
  // The first frame's end is logged as "[Application]: first frame after N ms" (counted by
  // SecondsSinceStart), the moment start-up is measured to.
  int Run();
  // Ends the run after the current frame.
  void Quit();

  // Called for every window event before the application looks at it (input, resizes).
  using EventHandler = std::function<void(const SDL_Event&)>;
  void AddEventHandler(EventHandler handler) { _eventHandlers.push_back(std::move(handler)); }
  // Hands one event to the handlers, as the window's loop does with each it reads (a headless
  // test drains SDL's queue through this).
  void DeliverEvent(const SDL_Event& event) const;
  // Hands one event of the window to the handlers and acts on it as the window's loop does
  // (focus, minimising, Escape where nothing goes back); false when it asks the run to end. A
  // replay feeds its recorded events through this.
  bool HandleEvent(const SDL_Event& event);
  // Told when the window gains (true) or loses (false) the focus, and when it is minimised
  // (paused, true) or restored (false), as a phone tells an app sent to the background.
  using StateHandler = std::function<void(bool)>;
  void SetFocusHandler(StateHandler handler) { _focusHandler = std::move(handler); }
  void SetPauseHandler(StateHandler handler) { _pauseHandler = std::move(handler); }

  const Options& options() const { return _options; }
  const std::filesystem::path& assetRoot() const { return _assetRoot; }
  Scene& scene() const { return *_scene; }
  SpriteAtlas& atlas() const { return *_atlas; }
  // What the scene draws to: in a window, the filter in front of it that skips repeated frames.
  Renderer& renderer() const;
  RenderSystem& renderSystem() const { return *_renderSystem; }
  FrameLoop& loop() const { return *_loop; }

 private:
  int RunHeadless();
  int RunWindow();
  // Handles the window's events; false once the window asks to close.
  bool PumpEvents();
  bool FinishScreenshot();
  void NoteFrameDone(int frame) const;

  Options _options;
  std::filesystem::path _assetRoot;
  std::unique_ptr<Scene> _scene;
  SpriteAtlas* _atlas = nullptr;  // owned by the scene, as one of its systems
  std::unique_ptr<Renderer> _renderer;
  WindowRenderer* _window = nullptr;                 // the renderer, when it is a window
  std::unique_ptr<RepeatFrameFilter> _repeatFilter;  // in front of the window
  RenderSystem* _renderSystem = nullptr;
  std::unique_ptr<FrameLoop> _loop;
  std::vector<EventHandler> _eventHandlers;
  StateHandler _focusHandler;
  StateHandler _pauseHandler;
  bool _ready = false;
};

}  // namespace vellomar
