/*
 * Checks how the service turns the screen size into an aspect ratio target and how selectors and
 * safe area anchors follow it. A test sets Screen, activates an initializer through Configure()
 * and runs frames; the service classifies during a frame and announces through
 * OnAspectRatioChanged, which Listen() records and selectors use to switch their two children.
 * Listen() has to come before the frame whose announcement a test expects. The safe area tests
 * need no configuration and read the anchors after a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/rect_transform.h"
#include "support/ui_audio_scene.h"
#include "ui_states/ui_aspect_ratio_initializer.h"
#include "ui_states/ui_aspect_ratio_selector.h"
#include "ui_states/ui_aspect_ratio_service.h"
#include "ui_states/ui_safe_area.h"

namespace vellomar {
namespace {

using Target = AspectRatioTarget;

class UIAspectRatioTest : public UiAudioSceneTest {
 protected:
  UIAspectRatioService& service() { return *ServiceProvider::GetService<UIAspectRatioService>(); }

  // The configuration is assigned before SetActive(true), so it is in place when the component's
  // object becomes active.
  void Configure(const AspectRatioConfig& config = {}) {
    GameObject& object = Compose("AspectRatio");
    object.AddComponent<UIAspectRatioInitializer>().Config = config;
    object.SetActive(true);
  }

  // Records every announcement.
  void Listen() {
    service().OnAspectRatioChanged.Register(
        Handler<Target>::Lambda([this](Target target) { _announced.push_back(target); }));
  }

  // The pointers do not own anything: the objects belong to _scene and dangle once it destroys
  // them.
  struct Variants {
    UIAspectRatioSelector* selector;
    GameObject* wide;
    GameObject* square;
  };
  Variants Selector(bool active = true) {
    GameObject& object = Compose("Selector");
    GameObject& wide = _scene.CreateObject("Wide", &object.transform());
    GameObject& square = _scene.CreateObject("Square", &object.transform());
    auto& selector = object.AddComponent<UIAspectRatioSelector>();
    selector.A16x9 = &wide;
    selector.A4x3 = &square;
    object.SetActive(active);
    return {&selector, &wide, &square};
  }

  std::vector<Target> _announced;
};

struct ScreenCase {
  int width;
  int height;
  Target target;
};

class DefaultGroupsTest : public UIAspectRatioTest, public testing::WithParamInterface<ScreenCase> {};

// The expected list has one element, so a second announcement in the same frame would fail the
// test as surely as a wrong target. For 1000 x 1450 the ratio is exactly 1.45, which already
// counts as A16X9; 1449 gives 1.449 and stays A4X3.
TEST_P(DefaultGroupsTest, ClassifiesTheScreenByItsLongSideOverItsShortSide) {
  Screen::SetSize(GetParam().width, GetParam().height);
  Configure();
  Listen();
  Frames(1);
  EXPECT_EQ(service().CurrentAspectRatioTarget, GetParam().target);
  EXPECT_EQ(_announced, std::vector<Target>{GetParam().target});
}

INSTANTIATE_TEST_SUITE_P(Screens, DefaultGroupsTest,
                         testing::Values(ScreenCase{1536, 2048, Target::A4X3},    // 1.333
                                         ScreenCase{2048, 1536, Target::A4X3},    // landscape tablet
                                         ScreenCase{1000, 1449, Target::A4X3},    // 1.449
                                         ScreenCase{1000, 1450, Target::A16X9},   // exactly 1.45
                                         ScreenCase{1080, 1920, Target::A16X9},   // 1.778
                                         ScreenCase{1080, 2400, Target::A16X9},   // 2.222
                                         ScreenCase{1000, 1000, Target::A4X3}));  // square: 1

TEST_F(UIAspectRatioTest, ClassifiesOnlyWhenTheSizeChangesAndAnnouncesEveryTime) {
  Screen::SetSize(1080, 1920);
  Configure();
  Listen();
  Frames(3);
  EXPECT_EQ(_announced.size(), 1u);
  Screen::SetSize(1920, 1080);  // rotated: same target, announced again
  Frames(2);
  EXPECT_EQ(_announced, (std::vector<Target>{Target::A16X9, Target::A16X9}));
  // The stored width is the raw one, not the short side. That is why a rotation counts as a change
  // although both orientations give 1.778.
  EXPECT_EQ(service().LastScreenWidth, 1920);
  Screen::SetSize(1536, 2048);
  Frames(1);
  EXPECT_EQ(_announced.back(), Target::A4X3);
}

TEST_F(UIAspectRatioTest, AGapInTheGroupsFallsBackToTheDefault) {
  AspectRatioConfig gappy;
  // Both groups name A16X9, so the A4X3 expected below cannot come from a group and has to be the
  // fallback.
  gappy.AspectRatioGroup = {{Target::A16X9, 1.f, 1.3f}, {Target::A16X9, 1.5f, 3.f}};
  gappy.Default = Target::A4X3;
  Screen::SetSize(1536, 2048);  // 1.333, in the gap
  Configure(gappy);
  Frames(1);
  EXPECT_EQ(service().CurrentAspectRatioTarget, Target::A4X3);
  Screen::SetSize(1080, 1920);
  Frames(1);
  EXPECT_EQ(service().CurrentAspectRatioTarget, Target::A16X9);
}

TEST_F(UIAspectRatioTest, WithoutAConfigurationNothingIsClassifiedAndSelectorsShowTheLongLayout) {
  Screen::SetSize(1536, 2048);
  Listen();
  const Variants variants = Selector();
  Frames(3);
  EXPECT_TRUE(_announced.empty());
  EXPECT_EQ(service().LastScreenWidth, -1);
  // The screen ratio is 1.333, which the default groups would call A4X3. Showing the wide child
  // therefore proves that the size was not used.
  EXPECT_TRUE(variants.wide->activeSelf());
  EXPECT_FALSE(variants.square->activeSelf());
}

TEST_F(UIAspectRatioTest, SelectorsFollowChangesAndCatchUpWhenActivatedAgain) {
  Screen::SetSize(1536, 2048);
  Configure();
  Frames(1);
  const Variants late = Selector();  // created after the first classification
  // No frame runs between creating the selector and this check, so it must read the current target
  // on activation instead of waiting for an announcement.
  EXPECT_TRUE(late.square->activeSelf());
  EXPECT_FALSE(late.wide->activeSelf());

  Screen::SetSize(1080, 1920);
  Frames(1);
  EXPECT_TRUE(late.wide->activeSelf());
  EXPECT_FALSE(late.square->activeSelf());

  late.selector->gameObject().SetActive(false);
  Screen::SetSize(1536, 2048);
  Frames(1);
  EXPECT_TRUE(late.wide->activeSelf());  // deactivated: not called
  // Activation alone brings the selector up to date, again without a frame; it missed the
  // announcement made while it was inactive.
  late.selector->gameObject().SetActive(true);
  EXPECT_TRUE(late.square->activeSelf());
  EXPECT_FALSE(late.wide->activeSelf());
}

TEST_F(UIAspectRatioTest, ADestroyedSelectorIsNeverCalledAgain) {
  Configure();
  Frames(1);
  const Variants variants = Selector();
  _scene.Destroy(variants.selector->gameObject());
  Frames(1);
  Screen::SetSize(1536, 2048);
  Frames(1);  // would reach the freed selector if it were still registered
  EXPECT_EQ(service().CurrentAspectRatioTarget, Target::A4X3);
  // This test does not call Listen(), so the selector's handler is the one that has to be gone for
  // the count to be zero.
  EXPECT_EQ(service().OnAspectRatioChanged.Action.size(), 0u);
}

// The insets are in pixels, in the order top, bottom, left, right, and the anchors are fractions
// with y pointing up. On the 1000 x 2000 screen a top inset of 100 gives anchorMax.y = 1 -
// 100/2000 = 0.95, and a right inset of 200 gives anchorMax.x = 1 - 200/1000 = 0.8.
struct SafeAreaCase {
  SafeAreaInsets insets;
  Vec2 anchorMin;
  Vec2 anchorMax;
};

class UISafeAreaTest : public UiAudioSceneTest, public testing::WithParamInterface<SafeAreaCase> {};

TEST_P(UISafeAreaTest, AnchorsFollowTheNormalisedSafeArea) {
  Screen::SetSize(1000, 2000);
  GameObject& object = _scene.CreateObjectWith<RectTransform>("Safe");
  object.AddComponent<UISafeArea>();
  Screen::SetSafeAreaInsets(GetParam().insets);
  Frames(1);
  // The unchecked cast holds because the object was created with a RectTransform as its transform.
  const auto& rect = static_cast<RectTransform&>(object.transform());
  EXPECT_NEAR(rect.anchorMin().x, GetParam().anchorMin.x, 1e-5f);
  EXPECT_NEAR(rect.anchorMin().y, GetParam().anchorMin.y, 1e-5f);
  EXPECT_NEAR(rect.anchorMax().x, GetParam().anchorMax.x, 1e-5f);
  EXPECT_NEAR(rect.anchorMax().y, GetParam().anchorMax.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Insets, UISafeAreaTest,
                         testing::Values(SafeAreaCase{{}, {0.f, 0.f}, {1.f, 1.f}},
                                         SafeAreaCase{{100.f, 50.f, 0.f, 0.f}, {0.f, 0.025f}, {1.f, 0.95f}},
                                         SafeAreaCase{{0.f, 0.f, 100.f, 200.f}, {0.1f, 0.f}, {0.8f, 1.f}}));

TEST_F(UIAspectRatioTest, SafeAreaFollowsARotationOnTheNextFrame) {
  Screen::SetSize(1000, 2000);
  Screen::SetSafeAreaInsets({100.f, 0.f, 0.f, 0.f});
  GameObject& object = _scene.CreateObjectWith<RectTransform>("Safe");
  object.AddComponent<UISafeArea>();
  Frames(1);
  const auto& rect = static_cast<RectTransform&>(object.transform());
  EXPECT_NEAR(rect.anchorMax().y, 0.95f, 1e-5f);
  // The inset stays at 100 pixels while the height halves, so the anchor moves from 1 - 100/2000
  // to 1 - 100/1000.
  Screen::SetSize(2000, 1000);
  Frames(1);
  EXPECT_NEAR(rect.anchorMax().y, 0.9f, 1e-5f);
}

}  // namespace
}  // namespace vellomar
