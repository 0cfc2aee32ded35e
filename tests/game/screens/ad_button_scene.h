#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/config/reward.h"
#include "game/economy/ui_reward_popup_queue.h"
#include "game/match/match_scene.h"
#include "platform/render/camera.h"
#include "platform/sdk/localization_library.h"
#include "platform/sdk/localization_string_tables.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace vellomar {

// The headless match scene with a canvas facing the camera, the real event system, the string
// tables of the game and an advertisement SDK that has started: screens are built on the
// canvas with their real layouts and pressed through the event system as a finger would.
class AdButtonSceneTest : public MatchSceneTest {
 protected:
  AdButtonSceneTest() {
    UIRewardPopupQueue::Clear();
    Localization::Install(std::make_unique<StringTableLocalization>(VELLOMAR_SOURCE_ASSETS "/strings", "en"));
    Screen::SetSize(1080, 1920);
    InstallWorlds({1});
    BuildScene();
    GameObject& cameraObject = _scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 10.f;
    GameObject& root = _scene.CreateObjectWith<RectTransform>("Canvas");
    _canvas = &root.AddComponent<Canvas>();
    _canvas->SetWorldCamera(&camera);
    _events = &EventSystem::Install(_scene);
    ServiceProvider::GetService<AdService>();
    _ads->ReportInitialized();
  }
  ~AdButtonSceneTest() override {
    UIRewardPopupQueue::Clear();
    Localization::Install(nullptr);
  }

  Transform& CanvasRoot() const { return _canvas->transform(); }

  const Reward& MakeReward(const std::string& name, RewardType type, int quantity) {
    auto reward = std::make_unique<Reward>();
    reward->Name = name;
    reward->Type = type;
    reward->Quantity = quantity;
    reward->Skin = "icon_" + name;
    _rewards.push_back(std::move(reward));
    return *_rewards.back();
  }

  void AdLoaded() { _ads->ReportLoaded(AdService::Rewarded()); }

  // Presses the named button at its centre through the event system; fails the test when
  // the button is hidden or something else lies on top there.
  void Press(const std::string& name) {
    GameObject* target = _scene.Find(name, false);
    ASSERT_NE(target, nullptr) << "no active object " << name;
    const auto corners = static_cast<RectTransform&>(target->transform()).GetWorldCorners();
    const Vec2 at = _canvas->WorldToScreen((corners[0].xy() + corners[2].xy()) * 0.5f);
    GameObject* hit = _events->RaycastTopmost(at);
    ASSERT_EQ(hit, target) << name << " is covered by " << (hit ? hit->name() : "nothing");
    _events->PointerDown(at);
    _events->PointerUp(at);
  }

  bool Shown(const std::string& name) {
    GameObject* object = _scene.Find(name, true);
    return object != nullptr && object->activeInHierarchy();
  }

  class Canvas* _canvas = nullptr;
  EventSystem* _events = nullptr;
  std::vector<std::unique_ptr<Reward>> _rewards;
};

}  // namespace vellomar
