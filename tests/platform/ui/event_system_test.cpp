/*
 * Sends scripted pointer and key input through the UI event system and checks which element
 * reacts, and in what order. Each test builds its own UiTestScene, puts elements on it, and calls
 * ui.Click, or drives ui.events directly where the press, the moves and the release matter one by
 * one. Points are written in canvas units from the canvas centre, and ScreenOf turns them into the
 * screen positions that the event calls take. Results are read from the recorders, from the
 * selection and pointer state of ui.events, or from the widgets.
 */
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_test_scene.h"

namespace vellomar {
namespace {

// Counts the clicks of the buttons it is registered on, by name.
struct ClickLog {
  std::vector<std::string> clicks;
  void Watch(Button& button) {
    // The handler keeps the log's address and a reference to the button, so both must stay where
    // they are until the last click. The name is read at the moment of the click.
    button.onClick.Register(
        Handler<>::Lambda([this, &button] { clicks.push_back(button.gameObject().name()); }));
  }
};

// Takes the pointer events a drag input takes and writes them down with the pointer's x.
class PointerRecorder : public Cloneable<PointerRecorder>,
                        public IPointerDownHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IPointerUpHandler {
 public:
  std::vector<std::string> events;
  void OnPointerDown(const PointerEventData& e) override { Record("down", e); }
  void OnBeginDrag(const PointerEventData& e) override { Record("begin", e); }
  void OnDrag(const PointerEventData& e) override { Record("drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Record("end", e); }
  void OnPointerUp(const PointerEventData& e) override { Record("up", e); }

 private:
  void Record(const char* what, const PointerEventData& e) {
    // The cast cuts the fraction off. Expected strings must be built with the same cast, or a
    // position such as 539.9 could be written as 540 on one side and 539 on the other.
    events.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(e.position.x)));
  }
};

class SelectionRecorder : public Cloneable<SelectionRecorder>,
                          public ISelectHandler,
                          public IDeselectHandler {
 public:
  std::vector<std::string> events;
  void OnSelect(const BaseEventData&) override { events.push_back("select"); }
  void OnDeselect(const BaseEventData&) override { events.push_back("deselect"); }
};

struct OverlapCase {
  const char* name;
  bool topInteractable;
  bool topRaycastTarget;
  bool topActive;
  std::vector<std::string> expectedClicks;
};

class OverlappingButtonsTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlappingButtonsTest, ClickGoesToTheTopmostTargetOnly) {
  const OverlapCase& c = GetParam();
  UiTestScene ui;
  ClickLog log;
  // Below spans x from -200 to 200 and Above from -100 to 300, so x = 50 lies in both and x = -150
  // in Below alone.
  Button& below = ui.MakeButton("Below", {0.f, 0.f}, {400.f, 200.f});
  Button& above = ui.MakeButton("Above", {100.f, 0.f}, {400.f, 200.f});  // later sibling: drawn on top
  log.Watch(below);
  log.Watch(above);
  above.SetInteractable(c.topInteractable);
  above.gameObject().GetComponent<Image>()->SetRaycastTarget(c.topRaycastTarget);
  above.gameObject().SetActive(c.topActive);

  ui.Click({50.f, 0.f});  // where both overlap
  EXPECT_EQ(log.clicks, c.expectedClicks);
  ui.Click({-150.f, 0.f});  // only the lower one is there
  // The log is not cleared between the clicks, so the second expectation is the first list with
  // "Below" added: {} becomes {"Below"}, and {"Below"} becomes {"Below", "Below"}.
  std::vector<std::string> withBelow = c.expectedClicks;
  withBelow.push_back("Below");
  EXPECT_EQ(log.clicks, withBelow);
}

const OverlapCase kOverlaps[] = {
    {"interactable_top_takes_it", true, true, true, {"Above"}},
    // A disabled control still covers what lies under it.
    {"disabled_top_swallows_it", false, true, true, {}},
    {"top_without_raycast_lets_it_through", true, false, true, {"Below"}},
    {"inactive_top_lets_it_through", true, true, false, {"Below"}},
};

INSTANTIATE_TEST_SUITE_P(Overlaps, OverlappingButtonsTest, ::testing::ValuesIn(kOverlaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EventSystemTest, CanvasOfHigherSortingOrderLiesOnTop) {
  UiTestScene ui;
  ClickLog log;
  log.Watch(ui.MakeButton("OnMain", {0.f, 0.f}, {400.f, 400.f}));
  GameObject& popupRoot = ui.scene.CreateObjectWith<RectTransform>("PopupCanvas");
  Canvas& popup = popupRoot.AddComponent<Canvas>();
  popup.SetWorldCamera(ui.camera);
  log.Watch(ui.MakeButton("OnPopup", {0.f, 0.f}, {400.f, 400.f}, &popupRoot.transform()));
  ui.canvas->SetSortingOrder(5);  // the first canvas now draws over the later one
  // Order 5 beats the popup's untouched one, then 10 beats 5, and at last the switched-off popup
  // no longer takes part and the main canvas gets the click again.
  ui.Click({0.f, 0.f});
  popup.SetSortingOrder(10);
  ui.Click({0.f, 0.f});
  popupRoot.SetActive(false);
  ui.Click({0.f, 0.f});
  EXPECT_EQ(log.clicks, (std::vector<std::string>{"OnMain", "OnPopup", "OnMain"}));
}

TEST(EventSystemTest, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
  UiTestScene ui;
  ClickLog log;
  log.Watch(ui.MakeButton("A", {-300.f, 0.f}, {200.f, 200.f}));
  log.Watch(ui.MakeButton("B", {300.f, 0.f}, {200.f, 200.f}));
  // A spans x from -400 to -200 and B from 200 to 400. No move is sent in between, so the position
  // of the release itself has to decide.
  ui.events->PointerDown(ui.ScreenOf({-300.f, 0.f}));
  ui.events->PointerUp(ui.ScreenOf({300.f, 0.f}));
  EXPECT_TRUE(log.clicks.empty());
  // Slipping off and back onto the same button before release still clicks it.
  ui.events->PointerDown(ui.ScreenOf({-300.f, 0.f}));
  ui.events->PointerMove(ui.ScreenOf({300.f, 0.f}));
  ui.events->PointerUp(ui.ScreenOf({-290.f, 0.f}));
  // The release at -290 is not the pressed point but still inside A. A list of exactly one "A"
  // also shows that the first gesture left no click behind.
  EXPECT_EQ(log.clicks, std::vector<std::string>{"A"});
}

TEST(EventSystemTest, LabelOnAButtonPassesTheClickToTheButton) {
  UiTestScene ui;
  ClickLog log;
  Button& button = ui.MakeButton("Play", {0.f, 0.f}, {400.f, 200.f});
  log.Watch(button);
  GameObject& label = ui.Element("Label", {0.f, 0.f}, {300.f, 100.f}, &button.transform());
  label.AddComponent<Text>().SetText("Play");
  // Makes sure that the label really covers the button at this point. Otherwise the click could
  // hit the button directly and the test would prove nothing about passing it on.
  ASSERT_EQ(ui.events->RaycastTopmost(ui.ScreenOf({0.f, 0.f})), &label);
  ui.Click({0.f, 0.f});
  EXPECT_EQ(log.clicks, std::vector<std::string>{"Play"});
}

TEST(EventSystemTest, DragEventsGoToThePressedElementWhereverThePointerGoes) {
  UiTestScene ui;
  GameObject& area = ui.Element("DragArea", {0.f, 0.f}, {1080.f, 800.f});
  area.AddComponent<Image>();
  auto& recorder = area.AddComponent<PointerRecorder>();
  // DragArea ends at y = 400 and this button spans 600 to 800, so (0, 700) is outside the pressed
  // element and over another one.
  ui.MakeButton("Other", {0.f, 700.f}, {400.f, 200.f});  // the drag will pass over this one

  const Vec2 start = ui.ScreenOf({-400.f, 0.f});
  ui.events->PointerDown(start);
  ui.events->PointerMove(start + Vec2{4.f, 0.f});  // below the drag threshold
  ui.events->PointerMove(ui.ScreenOf({0.f, 700.f}));
  ui.events->PointerUp(ui.ScreenOf({200.f, 900.f}));

  const auto x = [&](Vec2 canvasPoint) {
    return std::to_string(static_cast<int>(ui.ScreenOf(canvasPoint).x));
  };
  // The four pointer calls give six events: the press gives "down", the short move nothing, the
  // long move "begin" and "drag" at one position, and the release a last "drag" at its own
  // position, then "up", then "end".
  const std::vector<std::string> expected = {"down@" + x({-400.f, 0.f}), "begin@" + x({0.f, 700.f}),
                                             "drag@" + x({0.f, 700.f}),  "drag@" + x({200.f, 900.f}),
                                             "up@" + x({200.f, 900.f}),  "end@" + x({200.f, 900.f})};
  EXPECT_EQ(recorder.events, expected);
}

TEST(EventSystemTest, DestroyedPressedElementIsForgottenAtTheEndOfTheFrame) {
  UiTestScene ui;
  GameObject& area = ui.Element("DragArea", {0.f, 0.f}, {600.f, 600.f});
  area.AddComponent<Image>();
  area.AddComponent<PointerRecorder>();
  ui.events->PointerDown(ui.ScreenOf({0.f, 0.f}));
  ui.scene.Destroy(area);
  ui.RunFrames(1);
  EXPECT_EQ(ui.events->Pointer().pointerPress, nullptr);
  EXPECT_EQ(ui.events->Pointer().pointerDrag, nullptr);
  ui.events->PointerMove(ui.ScreenOf({100.f, 0.f}));  // nothing left to reach: no use after free
  ui.events->PointerUp(ui.ScreenOf({100.f, 0.f}));
}

TEST(EventSystemTest, ElementsTakenOutAtOnceAreForgottenBeforeTheNextEvent) {
  UiTestScene ui;
  GameObject& area = ui.Element("DragArea", {0.f, 0.f}, {600.f, 600.f});
  area.AddComponent<Image>();
  area.AddComponent<PointerRecorder>();
  Button& button = ui.MakeButton("Selected", {0.f, 800.f}, {100.f, 100.f});
  button.Select();
  ui.events->PointerDown(ui.ScreenOf({0.f, 0.f}));
  // Unlike Destroy, this removes the objects in the middle of a press with no frame run
  // afterwards, so the event system cannot rely on end-of-frame upkeep to drop its pointers.
  ui.scene.DestroyImmediate(area);
  ui.scene.DestroyImmediate(button.gameObject());
  // Under the sanitizers a use of the freed objects would stop the test here.
  ui.events->PointerMove(ui.ScreenOf({100.f, 0.f}));
  ui.events->PointerUp(ui.ScreenOf({100.f, 0.f}));
  ui.events->Key(NavigationKey::Submit);
  EXPECT_EQ(ui.events->currentSelectedGameObject(), nullptr);
  // The point (100, 0) lies where the area was, which reached 300 to each side; now nothing is
  // under the pointer there.
  EXPECT_EQ(ui.events->Pointer().pointerEnter, nullptr);
}

TEST(EventSystemTest, SliderFollowsThePointerAcrossItsArea) {
  UiTestScene ui;
  GameObject& object = ui.Element("Volume", {0.f, 0.f}, {1000.f, 100.f});
  object.AddComponent<Image>();
  auto& slider = object.AddComponent<Slider>();
  GameObject& fill = ui.Element("Fill", {0.f, 0.f}, {0.f, 0.f}, &object.transform());
  slider.SetFillRect(static_cast<RectTransform*>(&fill.transform()));
  slider.SetRange(0.f, 10.f);
  std::vector<float> seen;
  // Registered after the range is set, so the list holds only changes made from here on.
  slider.onValueChanged.Register(Handler<float>::Lambda([&seen](float v) { seen.push_back(v); }));

  // The slider spans x from -500 to 500, so -250 gives (-250 + 500) / 1000 = 0.25, and 0.25 * 10 =
  // 2.5. The 600 sent next would give 11, which is held at the maximum of 10.
  ui.events->PointerDown(ui.ScreenOf({-250.f, 0.f}));  // a quarter across
  EXPECT_NEAR(slider.value(), 2.5f, 1e-3f);
  ui.events->PointerMove(ui.ScreenOf({600.f, 0.f}));  // past the right end
  EXPECT_FLOAT_EQ(slider.value(), 10.f);
  EXPECT_FLOAT_EQ(static_cast<RectTransform&>(fill.transform()).anchorMax().x, 1.f);
  slider.SetWholeNumbers(true);
  ui.events->PointerMove(ui.ScreenOf({-120.f, 0.f}));  // 3.8 across rounds to 4
  EXPECT_FLOAT_EQ(slider.value(), 4.f);
  ui.events->PointerUp(ui.ScreenOf({-120.f, 0.f}));
  // The three changes are 2.5, 10 and 4. Switching to whole numbers while the value is 10 reports
  // nothing, and neither does the release at the place of the last move.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FLOAT_EQ(seen.back(), 4.f);
}

TEST(EventSystemTest, KeyboardMovesTheSelectionAndSubmitsIt) {
  UiTestScene ui;
  ClickLog log;
  //   [TopLeft]   [TopRight]
  //   [Disabled]  [BottomRight]
  Button& topLeft = ui.MakeButton("TopLeft", {-300.f, 300.f}, {200.f, 100.f});
  Button& topRight = ui.MakeButton("TopRight", {300.f, 300.f}, {200.f, 100.f});
  Button& disabled = ui.MakeButton("Disabled", {-300.f, -300.f}, {200.f, 100.f});
  Button& bottomRight = ui.MakeButton("BottomRight", {300.f, -300.f}, {200.f, 100.f});
  for (Button* b : {&topLeft, &topRight, &disabled, &bottomRight}) log.Watch(*b);
  disabled.SetInteractable(false);
  auto& selection = topRight.gameObject().AddComponent<SelectionRecorder>();
  auto selected = [&] {
    GameObject* s = ui.events->currentSelectedGameObject();
    return s ? s->name() : std::string("none");
  };

  // Each step starts from the selection that the step before left, so the order of the table
  // matters, and one wrong move can make later rows fail too.
  struct Step {
    NavigationKey key;
    bool shift;
    const char* expected;
  };
  const Step steps[] = {
      {NavigationKey::Tab, false, "TopLeft"},      // nothing selected: the first control
      {NavigationKey::Tab, false, "TopRight"},     // hierarchy order
      {NavigationKey::Tab, false, "BottomRight"},  // the disabled one is skipped
      {NavigationKey::Tab, false, "TopLeft"},      // wraps
      {NavigationKey::Tab, true, "BottomRight"},   // backwards
      {NavigationKey::Up, false, "TopRight"},
      {NavigationKey::Left, false, "TopLeft"},
      {NavigationKey::Down, false, "BottomRight"},   // the disabled one straight below is passed over
      {NavigationKey::Right, false, "BottomRight"},  // nothing to the right: stays
      {NavigationKey::Left, false, "TopLeft"},
      {NavigationKey::Right, false, "TopRight"},  // straight ahead beats the farther diagonal
  };
  for (const Step& step : steps) {
    ui.events->Key(step.key, step.shift);
    EXPECT_EQ(selected(), step.expected) << "after key " << static_cast<int>(step.key);
  }
  ui.events->Key(NavigationKey::Submit);
  EXPECT_EQ(log.clicks, std::vector<std::string>{"TopRight"});
  // TopRight is selected by steps 2, 6 and 11 and left by steps 3 and 7, which gives three selects
  // with two deselects between them. Submitting adds nothing.
  EXPECT_EQ(selection.events,
            (std::vector<std::string>{"select", "deselect", "select", "deselect", "select"}));

  // A control made non-interactable gives the selection up and takes no submit.
  topRight.SetInteractable(false);
  // The selection is dropped within the call, with no frame run in between. The Submit that
  // follows then has no target, so the click count stays at 1.
  EXPECT_EQ(selected(), "none");
  ui.events->Key(NavigationKey::Submit);
  EXPECT_EQ(log.clicks.size(), 1u);
}

TEST(EventSystemTest, EscapeRaisesBackAndPressingSelects) {
  UiTestScene ui;
  int backs = 0;
  ui.events->OnBack.Register(Handler<>::Lambda([&backs] { ++backs; }));
  ui.events->Key(NavigationKey::Cancel);
  EXPECT_EQ(backs, 1);

  Button& button = ui.MakeButton("Ok", {0.f, 0.f}, {200.f, 200.f});
  ui.Click({0.f, 0.f});
  EXPECT_EQ(ui.events->currentSelectedGameObject(), &button.gameObject());
  ui.Click({400.f, 800.f});  // pressing empty canvas drops the selection
  EXPECT_EQ(ui.events->currentSelectedGameObject(), nullptr);
}

TEST(EventSystemTest, ButtonStateColoursFollowThePointer) {
  UiTestScene ui;
  Button& button = ui.MakeButton("Tinted", {0.f, 0.f}, {200.f, 200.f});
  ColorBlock colors;
  colors.normalColor = {1.f, 1.f, 1.f, 1.f};
  colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1.f};
  colors.pressedColor = {0.5f, 0.5f, 0.5f, 1.f};
  colors.selectedColor = {0.8f, 0.8f, 1.f, 1.f};
  colors.disabledColor = {0.3f, 0.3f, 0.3f, 0.5f};
  button.SetColors(colors);
  Image& image = *button.gameObject().GetComponent<Image>();
  EXPECT_EQ(image.stateTint(), colors.normalColor);
  ui.events->PointerMove(ui.ScreenOf({0.f, 0.f}));
  EXPECT_EQ(image.stateTint(), colors.highlightedColor);
  ui.events->PointerDown(ui.ScreenOf({0.f, 0.f}));
  EXPECT_EQ(image.stateTint(), colors.pressedColor);
  ui.events->PointerUp(ui.ScreenOf({0.f, 0.f}));
  // The press has also selected the button, yet with the pointer still over it the highlight comes
  // first. The selected colour shows only once the pointer has left.
  EXPECT_EQ(image.stateTint(), colors.highlightedColor);
  ui.events->PointerMove(ui.ScreenOf({500.f, 900.f}));
  EXPECT_EQ(image.stateTint(), colors.selectedColor);  // left, still holding the selection
  button.SetInteractable(false);
  EXPECT_EQ(image.stateTint(), colors.disabledColor);
  // The tint must reach what is drawn: the alpha of 0.5 comes from disabledColor.
  EXPECT_EQ(image.drawColor().a, 0.5f);
}

}  // namespace
}  // namespace vellomar
