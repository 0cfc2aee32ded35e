#include "platform/render/window_renderer.h"

#include <SDL.h>

#include "framework/core/check.h"
#include "framework/core/log.h"

namespace vellomar {

WindowRenderer::WindowRenderer(const SpriteAtlas& atlas, const std::string& title, int width, int height)
    : SdlRenderer(atlas) {
  VM_FAIL_COND_MSG(SDL_InitSubSystem(SDL_INIT_VIDEO) != 0,
                   std::string("No window: the video system did not start: ") + SDL_GetError());
  _videoStarted = true;
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  VM_FAIL_COND_MSG(_window == nullptr, std::string("No window: ") + SDL_GetError());
  // Drawn in software (SDL_RENDER_DRIVER=software, or no accelerated renderer), the frame goes to
  // the window through the display's own framebuffer rather than through a GL texture, so no GL
  // driver is loaded for it. An SDL_FRAMEBUFFER_ACCELERATION set in the environment still wins.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer =
      SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) {
    Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
    renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  }
  VM_FAIL_COND_MSG(renderer == nullptr, std::string("No renderer for the window: ") + SDL_GetError());
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    // SDL's software renderer takes the vsync flag but never waits for the display.
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _vsync = !software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("Renderer: ") + (info.name != nullptr ? info.name : "unknown") +
              (_vsync ? " with vsync" : " without vsync"));
  }
  Attach(renderer);
}

WindowRenderer::~WindowRenderer() {
  SDL_Renderer* renderer = sdl();
  Detach();
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (_window != nullptr) SDL_DestroyWindow(_window);
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int WindowRenderer::Width() const {
  int width = 0;
  if (sdl() != nullptr) SDL_GetRendererOutputSize(sdl(), &width, nullptr);
  return width;
}

int WindowRenderer::Height() const {
  int height = 0;
  if (sdl() != nullptr) SDL_GetRendererOutputSize(sdl(), nullptr, &height);
  return height;
}

void WindowRenderer::ToggleFullscreen() {
  if (_window == nullptr) return;
  const bool next = !_fullscreen;
  VM_WARN_FAIL_COND_MSG(SDL_SetWindowFullscreen(_window, next ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0,
                        std::string("Fullscreen could not be switched: ") + SDL_GetError());
  _fullscreen = next;
}

uint32_t WindowRenderer::WindowId() const { return _window == nullptr ? 0 : SDL_GetWindowID(_window); }

void WindowRenderer::Present() {
  if (sdl() != nullptr) SDL_RenderPresent(sdl());
}

}  // namespace vellomar
