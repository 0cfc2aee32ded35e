#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/economy/economy_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace vellomar {

// Screens on a headless canvas of the economy's world: their objects found, read and pressed
// by path, as a finger would. The fixture that builds the canvas sets `_canvas` and `_events`.
class CanvasScreensTest : public EconomyTest {
 protected:
  GameObject& Object(const std::string& path) {
    GameObject* object = _world.scene.Find(path, true);
    if (object == nullptr) ADD_FAILURE() << "no object " << path;
    return *object;
  }
  bool Shown(const std::string& path) {
    GameObject* object = _world.scene.Find(path, true);
    return object != nullptr && object->activeInHierarchy();
  }
  const std::string& TextOf(const std::string& path) { return Object(path).GetComponent<Text>()->text(); }
  Button& ButtonOf(const std::string& path) { return *Object(path).GetComponent<Button>(); }

  // Presses an active object at its centre through the event system; fails the test when
  // something else lies on top there or it takes no clicks.
  void Click(const std::string& path) {
    GameObject* target = _world.scene.Find(path, false);
    ASSERT_NE(target, nullptr) << "no active object " << path;
    const auto corners = static_cast<RectTransform&>(target->transform()).GetWorldCorners();
    const Vec2 at = _canvas->WorldToScreen((corners[0].xy() + corners[2].xy()) * 0.5f);
    ASSERT_EQ(FindEventHandler<IPointerClickHandler>(_events->RaycastTopmost(at)),
              FindEventHandler<IPointerClickHandler>(target))
        << path << " is covered";
    _events->PointerDown(at);
    _events->PointerUp(at);
  }

  // The game's sprites, a camera and an inactive canvas with the event system; the screens are
  // built under the returned root before it is activated.
  GameObject& MakeCanvas() {
    SpriteAtlas& atlas = _world.scene.AddSystem<SpriteAtlas>();
    AddGeneratedSprites(atlas);
    atlas.AddPngFolder(VELLOMAR_SOURCE_ASSETS "/sprites");
    GameObject& cameraObject = _world.scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    _camera = &cameraObject.AddComponent<Camera>();
    _camera->orthographicSize = 10.f;
    GameObject& root = _world.scene.CreateObjectWith<RectTransform>("Canvas");
    root.SetActive(false);
    _canvas = &root.AddComponent<Canvas>();
    _canvas->SetWorldCamera(_camera);
    _events = &EventSystem::Install(_world.scene);
    return root;
  }

  Camera* _camera = nullptr;
  Canvas* _canvas = nullptr;
  EventSystem* _events = nullptr;
};

}  // namespace vellomar
