#pragma once

#include <string>

#include "platform/render/camera.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace vellomar {

// A real scene with a canvas facing a camera at (0, 0, -10) that sees 20 world units of
// height, and the event system installed; the screen is put back afterwards.
class UiTestScene {
 public:
  explicit UiTestScene(int width = 1080, int height = 1920) {
    Screen::Reset();
    Screen::SetSize(width, height);
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    camera = &cameraObject.AddComponent<Camera>();
    camera->orthographicSize = 10.f;
    GameObject& root = scene.CreateObjectWith<RectTransform>("Canvas");
    canvas = &root.AddComponent<Canvas>();
    canvas->SetWorldCamera(camera);
    events = &EventSystem::Install(scene);
  }
  ~UiTestScene() { Screen::Reset(); }

  RectTransform& canvasRect() const { return canvas->rectTransform(); }

  // An element of `size` canvas units centred at `center` (canvas units from the canvas centre).
  GameObject& Element(const std::string& name, Vec2 center, Vec2 size, Transform* parent = nullptr) {
    GameObject& object = scene.CreateObjectWith<RectTransform>(name, parent ? parent : &canvasRect());
    auto& rect = static_cast<RectTransform&>(object.transform());
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    return object;
  }

  // A button with its picture, as screens are authored.
  Button& MakeButton(const std::string& name, Vec2 center, Vec2 size, Transform* parent = nullptr) {
    GameObject& object = Element(name, center, size, parent);
    object.AddComponent<Image>();
    return object.AddComponent<Button>();
  }

  // The screen pixel of a canvas point given in canvas units from the canvas centre.
  Vec2 ScreenOf(Vec2 canvasPoint) const {
    const Vec3 world = canvasRect().TransformPoint({canvasPoint.x, canvasPoint.y, 0.f});
    return canvas->WorldToScreen(world.xy());
  }

  void Click(Vec2 canvasPoint) {
    const Vec2 at = ScreenOf(canvasPoint);
    events->PointerDown(at);
    events->PointerUp(at);
  }

  void RunFrames(int count) { loop.RunFrames(count); }

  Scene scene;
  FrameLoop loop{scene};
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
};

}  // namespace vellomar
