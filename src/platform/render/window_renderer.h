#pragma once

#include <string>

#include "platform/render/sdl_renderer.h"

struct SDL_Window;

namespace vellomar {

// A resizable desktop window with an accelerated renderer (vsync), or SDL's software
// renderer where no accelerated one is available.
class WindowRenderer final : public SdlRenderer {
 public:
  // Check `ok()`: without a display the window can't open (the error is logged).
  WindowRenderer(const SpriteAtlas& atlas, const std::string& title, int width, int height);
  ~WindowRenderer() override;

  bool ok() const { return _window != nullptr && sdl() != nullptr; }
  // Output size in pixels (larger than the window's size on high-density screens).
  int Width() const override;
  int Height() const override;
  bool vsync() const { return _vsync; }

  void ToggleFullscreen();
  bool fullscreen() const { return _fullscreen; }
  // The window's id, to match its events.
  uint32_t WindowId() const;

 protected:
  void Present() override;

 private:
  SDL_Window* _window = nullptr;
  bool _videoStarted = false;
  bool _fullscreen = false;
  bool _vsync = false;
};

}  // namespace vellomar
