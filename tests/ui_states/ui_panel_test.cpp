/*
 * Checks that panels show and hide themselves by polling the state service. Tests build panels
 * first and then a canvas, which on activation registers the panels it finds and applies its
 * initial states; after that SetState changes the service and Frames lets the panels notice. A
 * panel evaluates on its first poll and then once per UIPanel::FrameUpdate polls, a static value
 * shared by the whole program. Further tests cover selection, transitions, destruction, state
 * buttons and the published state names.
 */
#include "ui_states/ui_panel.h"

#include <gtest/gtest.h>

#include "framework/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "support/ui_audio_scene.h"
#include "ui_states/ui_canvas.h"
#include "ui_states/ui_state_button_listeners.h"
#include "ui_states/ui_state_initializer.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {
namespace {

const UIStateAsset kMenu{"Menu"};
const UIStateAsset kGame{"Game"};
const UIStateAsset kShop{"Shop"};
const UIStateAsset kPopup{"Popup"};

class UIPanelTest : public UiAudioSceneTest {
 protected:
  void TearDown() override {
    // FrameUpdate is static and outlives the fixture. Without this reset a test that set it to 1
    // would break the later ones that count on ten frames.
    UIPanel::FrameUpdate = 10;
    UiAudioSceneTest::TearDown();
  }

  // Call this before Canvas(), because the panels and their ActiveStates must be there when the
  // canvas activates and registers them.
  UIPanel& Panel(const char* name, std::vector<UIStateAsset> states) {
    GameObject& object = _scene.CreateObject(name);
    UIPanel& panel = object.AddComponent<UIPanel>();
    panel.ActiveStates = std::move(states);
    return panel;
  }

  // Menu, Game and Shop share layer 0; the canvas starts on `initial`.
  UICanvas& Canvas(std::vector<UIStateAsset> initial, bool debug = false) {
    GameObject& object = Compose("Canvas");
    UICanvas& canvas = object.AddComponent<UICanvas>();
    // kPopup is left out on purpose of the layer, so it shares no layer and can be active together
    // with any of the three screens.
    canvas.LayeredStates = {StatePreview{"Screens", 0, {kMenu, kGame, kShop}}};
    canvas.ActiveStates = std::move(initial);
    canvas.DebugEnabled = debug;
    object.SetActive(true);
    return canvas;
  }

  UIStateService& states() { return *ServiceProvider::GetService<UIStateService>(); }
};

TEST_F(UIPanelTest, FirstEvaluationShowsOrHidesAtOnceFromTheInitialStates) {
  UIPanel& menu = Panel("MenuPanel", {kMenu});
  UIPanel& game = Panel("GamePanel", {kGame});
  Canvas({kMenu});
  EXPECT_TRUE(states().IsStateActive(kMenu));
  // One frame is enough because the first poll evaluates at once; the wait of FrameUpdate polls
  // starts after it.
  Frames(1);
  EXPECT_TRUE(menu.gameObject().activeSelf());
  EXPECT_FALSE(game.gameObject().activeSelf());
  EXPECT_TRUE(menu.initialized() && game.initialized());
}

TEST_F(UIPanelTest, AScreenChangeReachesThePanelsOnTheirNextTenthFrame) {
  UIPanel& menu = Panel("MenuPanel", {kMenu});
  UIPanel& game = Panel("GamePanel", {kGame});
  Canvas({kMenu});
  Frames(1);  // evaluation 1
  states().SetState(kGame, true);
  EXPECT_FALSE(states().IsStateActive(kMenu));
  Frames(9);  // polls 2..10 only count
  EXPECT_TRUE(menu.gameObject().activeSelf());
  EXPECT_FALSE(game.gameObject().activeSelf());
  Frames(1);  // poll 11 evaluates
  EXPECT_FALSE(menu.gameObject().activeSelf());
  EXPECT_TRUE(game.gameObject().activeSelf());
  EXPECT_FALSE(menu.isChangingState() || game.isChangingState());
}

class UIPanelEveryFrameTest : public UIPanelTest, public testing::WithParamInterface<int32_t> {};

// 1 and -1 evaluate every frame; 0, which must never be set, does too instead of dividing by zero.
TEST_P(UIPanelEveryFrameTest, EvaluatesOnEveryFrame) {
  UIPanel::FrameUpdate = GetParam();
  UIPanel& game = Panel("GamePanel", {kGame});
  Canvas({kMenu});
  Frames(1);
  states().SetState(kGame, true);
  // The first frame would evaluate under any setting, so the second and third frames are the ones
  // that count. With FrameUpdate at 10 they would merely be counted and the panel would keep its
  // old visibility.
  Frames(1);
  EXPECT_TRUE(game.gameObject().activeSelf());
  states().SetState(kMenu, true);
  Frames(1);
  EXPECT_FALSE(game.gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(FrameUpdates, UIPanelEveryFrameTest, testing::Values(1, -1, 0));

TEST_F(UIPanelTest, APanelBoundToTwoStatesStaysShownWhileEitherIsActive) {
  UIPanel::FrameUpdate = 1;
  UIPanel& both = Panel("Both", {kGame, kPopup});
  Canvas({kGame});
  // Popup is outside layer 0, so activating it leaves Game on and both bound states are active at
  // once.
  states().SetState(kPopup, true);
  Frames(1);
  EXPECT_TRUE(both.gameObject().activeSelf());
  states().SetState(kGame, false);
  Frames(1);
  EXPECT_TRUE(both.gameObject().activeSelf());
  states().SetState(kPopup, false);
  Frames(1);
  EXPECT_FALSE(both.gameObject().activeSelf());
  states().SetState(kShop, true);  // same layer as Game, not bound
  Frames(1);
  EXPECT_FALSE(both.gameObject().activeSelf());
}

TEST_F(UIPanelTest, PanelsKnowTheirStatesWithoutChangingTheCanvasLayers) {
  Panel("ShopPanel", {kShop, kPopup});
  // No frame follows, so both states must become known during activation. The panel also registers
  // Shop, and that must not overwrite the layer 0 given by the canvas.
  Canvas({});
  const RuntimeState* shop = states().Find(kShop);
  const RuntimeState* popup = states().Find(kPopup);
  // A fatal check, so the test stops here instead of dereferencing a null record below.
  ASSERT_TRUE(shop != nullptr && popup != nullptr);
  EXPECT_EQ(shop->Layer, 0);
  EXPECT_EQ(popup->Layer, UIStateService::NotSharedLayer);
}

TEST_F(UIPanelTest, FirstSelectedTakesTheSelectionWhenThePanelIsShown) {
  UIPanel::FrameUpdate = 1;
  EventSystem& events = EventSystem::Install(_scene);
  UIPanel& menu = Panel("MenuPanel", {kMenu});
  Button& play = _scene.CreateObject("Play", &menu.transform()).AddComponent<Button>();
  menu.FirstSelected = &play;
  UIPanel& shop = Panel("ShopPanel", {kShop});
  Button& close = _scene.CreateObject("Close", &shop.transform()).AddComponent<Button>();
  shop.FirstSelected = &close;
  Canvas({kMenu});
  Frames(1);
  EXPECT_EQ(events.currentSelectedGameObject(), &play.gameObject());
  // One panel hides and the other shows in the same frame, and the selection must end on the shown
  // one. The test switches in both directions, so the shown panel is first the later created and
  // then the earlier created of the two.
  states().SetState(kShop, true);
  Frames(1);
  EXPECT_EQ(events.currentSelectedGameObject(), &close.gameObject());
  states().SetState(kMenu, true);
  Frames(1);
  EXPECT_EQ(events.currentSelectedGameObject(), &play.gameObject());
}

TEST_F(UIPanelTest, CanvasRegistersInactivePanelsUnderItsRootOnly) {
  GameObject& root = _scene.CreateObject("Root");
  GameObject& inside = _scene.CreateObject("Inside", &root.transform());
  inside.SetActive(false);
  UIPanel& panelInside = inside.AddComponent<UIPanel>();
  panelInside.ActiveStates = {kMenu};
  // It is bound to the same active state as the inside panel, so its place outside CanvasRoot is
  // the one thing that keeps it hidden.
  UIPanel& outside = Panel("Outside", {kMenu});
  outside.gameObject().SetActive(false);

  // The capture has to exist before the canvas is activated, since the registration messages are
  // written then.
  LogCapture log;
  GameObject& canvasObject = Compose("Canvas");
  UICanvas& canvas = canvasObject.AddComponent<UICanvas>();
  canvas.CanvasRoot = &root.transform();
  canvas.ActiveStates = {kMenu};
  canvas.DebugEnabled = true;
  canvasObject.SetActive(true);
  Frames(1);
  EXPECT_TRUE(inside.activeSelf());                 // polled although its object was inactive
  EXPECT_FALSE(outside.gameObject().activeSelf());  // never registered, never polled
  EXPECT_TRUE(log.Contains(LogLevel::Information, "Panel Inside registered"));
  EXPECT_FALSE(log.Contains("Panel Outside registered"));
}

// A panel with a transition: hiding waits for the author's animation to end.
class SlidingPanel : public UIPanel {
 public:
  int prepareToHide = 0;
  // Counts the call and starts nothing, so the hide stays pending until the test calls
  // CompleteHide().
  void PrepareToHide() override { ++prepareToHide; }
};

TEST_F(UIPanelTest, ADerivedPanelHidesWhenItsTransitionCompletes) {
  UIPanel::FrameUpdate = 1;
  GameObject& object = _scene.CreateObject("Sliding");
  SlidingPanel& panel = object.AddComponent<SlidingPanel>();
  panel.ActiveStates = {kGame};
  // With this off, hiding goes through PrepareToHide() and the object stays active until
  // CompleteHide().
  panel.HideInstantly = false;
  Canvas({kGame});
  Frames(1);
  states().SetState(kMenu, true);
  // With FrameUpdate at 1 these are three evaluations that all find the panel's state inactive.
  // The first starts the hide, and the other two must see it in progress.
  Frames(3);
  EXPECT_EQ(panel.prepareToHide, 1);  // started once, not restarted while it runs
  EXPECT_TRUE(object.activeSelf());
  EXPECT_TRUE(panel.isChangingState());
  // Deactivates the object directly; no further frame is needed.
  panel.CompleteHide();
  EXPECT_FALSE(object.activeSelf());
  EXPECT_FALSE(panel.isChangingState());
}

TEST_F(UIPanelTest, APanelDestroyedBeforeItWasEverActivatedStopsPolling) {
  UIPanel& hidden = Panel("Hidden", {kMenu});
  hidden.gameObject().SetActive(false);
  Canvas({kMenu});
  _scene.Destroy(hidden.gameObject());
  // Twelve frames cover the polls 1 and 11, the two on which a panel would evaluate with
  // FrameUpdate at 10.
  Frames(12);  // would touch the freed panel if its poll were still registered
  EXPECT_EQ(ServiceProvider::GetService<EventService>()->OnUpdate.Action.size(), 0u);
}

TEST_F(UIPanelTest, StateButtonsActivateAndDeactivateTheirState) {
  GameObject& open = Compose("OpenShop");
  Button& openButton = open.AddComponent<Button>();
  // The listener gets its State while the object is still being composed, before SetActive(true)
  // below.
  open.AddComponent<UIActiveStateButtonListener>().State = kShop;
  GameObject& close = Compose("CloseShop");
  Button& closeButton = close.AddComponent<Button>();
  close.AddComponent<UIDisableStateButtonListener>().State = kShop;
  open.SetActive(true);
  close.SetActive(true);
  Canvas({kMenu});

  openButton.onClick.Invoke();
  EXPECT_TRUE(states().IsStateActive(kShop));
  // Shop shares layer 0 with Menu, so opening it through the button also switches Menu off.
  EXPECT_FALSE(states().IsStateActive(kMenu));
  closeButton.onClick.Invoke();
  EXPECT_FALSE(states().IsStateActive(kShop));
}

TEST_F(UIPanelTest, InitializerPublishesTheConfiguredStates) {
  // UIStates::Menu is a static that other tests may read, so its value is saved here and put back
  // at the end. The EXPECT checks do not abort the test, so the restore runs even when one of them
  // fails.
  const UIStateAsset previousMenu = UIStates::Menu;
  GameObject& object = Compose("States");
  UIStateInitializer& initializer = object.AddComponent<UIStateInitializer>();
  initializer.Menu = UIStateAsset{"MainMenu"};
  object.SetActive(true);
  EXPECT_EQ(UIStates::Menu.name(), "MainMenu");
  EXPECT_EQ(UIStates::Game.name(), "Game");
  UIStates::Menu = previousMenu;
}

}  // namespace
}  // namespace vellomar
