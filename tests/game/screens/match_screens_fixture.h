#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/data/save_codec.h"
#include "game/data/tutorial_ids.h"
#include "game/match/block_test_scene.h"
#include "game/scene/end_screen.h"
#include "game/scene/gameplay_screen.h"
#include "game/scene/pause_screen.h"
#include "game/scene/revive_screen.h"
#include "game/scene/tutorial_screen.h"
#include "game/screens/ui_end.h"
#include "game/screens/ui_gameplay.h"
#include "game/screens/ui_in_game_tutorial.h"
#include "game/screens/ui_pause.h"
#include "game/screens/ui_revive.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/text.h"
#include "ui_states/ui_canvas.h"

namespace vellomar {

// The real match (balls, blocks, services over a memory store, scripted advertisements) with
// the screens of a running match laid out on its canvas as the game lays them out, the UI
// state machine over them and the event system that takes the clicks.
class MatchScreensTest : public testing_support::BlockSceneTest {
 protected:
  static constexpr int kLevels = 5;
  // Frames enough for the panels to follow a change of UI state.
  static constexpr int kPanelFrames = 12;

  // Every level has one ordinary block in its top left cell, out of a straight launch's way.
  void BuildScreens(int width = 1080, int height = 1920) {
    for (int i = 0; i < kLevels; ++i)
      testing_support::TestLevels::Set(NewLevel(), {0, 0}, ElementType::Default);
    Build(width, height);
    _events = &EventSystem::Install(_scene);
    Transform& canvas = _canvas->rectTransform();
    _gameplay = &BuildGameplayScreen(canvas);
    _tutorial = &BuildTutorialScreen(canvas);
    _revive = &BuildReviveScreen(canvas);
    _end = &BuildEndScreen(canvas);
    _pause = &BuildPauseScreen(canvas);
    GameObject& ui = _scene.CreateObject("UI");
    ui.SetActive(false);
    auto& states = ui.AddComponent<UICanvas>();
    states.CanvasRoot = &canvas;
    states.LayeredStates = UIStates::DefaultLayers();
    ui.SetActive(true);
  }

  void StartLevel(int level = 0) {
    LoadLevel(level);
    Frames(kPanelFrames);
  }

  GameObject& Object(const std::string& name) {
    GameObject* found = _scene.Find(name, true);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  bool Shown(const std::string& name) { return Object(name).activeInHierarchy(); }
  Button& ButtonNamed(const std::string& name) { return *Object(name).GetComponent<Button>(); }
  std::string TextOf(const std::string& name) { return Object(name).GetComponent<Text>()->text(); }

  // A finger's tap at the centre of the named button: it must be shown, interactable and on top.
  void Tap(const std::string& name) {
    GameObject& target = Object(name);
    ASSERT_TRUE(target.activeInHierarchy()) << name << " is hidden";
    ASSERT_TRUE(target.GetComponent<Button>()->IsInteractable()) << name << " is not interactable";
    const auto corners = static_cast<RectTransform&>(target.transform()).GetWorldCorners();
    const Vec2 at = _canvas->WorldToScreen((corners[0].xy() + corners[2].xy()) * 0.5f);
    ASSERT_EQ(FindEventHandler<IPointerClickHandler>(_events->RaycastTopmost(at)), &target)
        << name << " is covered";
    _events->PointerDown(at);
    _events->PointerUp(at);
  }

  // A horizontal drag over the play area, then the release.
  void DragAndRelease(float fromX, float toX) {
    const float y = Screen::height() * 0.5f;
    _events->PointerDown({fromX, y});
    _events->PointerMove({(fromX + toX) * 0.5f, y});
    _events->PointerMove({toX, y});
    _events->PointerUp({toX, y});
  }

  // The save as storage holds it now, not as it is in memory.
  PlayerGameData Stored() {
    PlayerGameData stored;
    const auto read = _store.ReadString(SaveService::PLAYER_KEY);
    EXPECT_TRUE(read.found());
    EXPECT_EQ(DecodeSave(read.value, stored), std::nullopt);
    return stored;
  }

  void ReadyAd() {
    _ads->ReportInitialized();
    _ads->ReportLoaded(AdService::Rewarded());
  }

  EventSystem* _events = nullptr;
  UIGameplay* _gameplay = nullptr;
  UIInGameTutorial* _tutorial = nullptr;
  UIRevive* _revive = nullptr;
  UIEnd* _end = nullptr;
  UIPause* _pause = nullptr;
};

}  // namespace vellomar
