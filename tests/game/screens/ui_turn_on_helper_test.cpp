/*
 * Checks that activating a panel shows the objects listed in its UITurnOnHelper, and that a copied
 * panel works on its own children.
 */
#include "game/screens/ui_turn_on_helper.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "support/ui_audio_scene.h"

namespace vellomar {
namespace {

using UITurnOnHelperTest = UiAudioSceneTest;

TEST_F(UITurnOnHelperTest, EveryActivationShowsItsObjectsAndNeverHidesThem) {
  GameObject& first = _scene.CreateObject("Glow");
  GameObject& second = _scene.CreateObject("Badge");
  first.SetActive(false);
  second.SetActive(false);
  GameObject& panel = Compose("Panel");
  // The null entry sits in the middle on purpose: it must be skipped without keeping the second
  // object from being shown.
  panel.AddComponent<UITurnOnHelper>().turnOnInEnable = {&first, nullptr, &second};
  EXPECT_FALSE(first.activeSelf());

  panel.SetActive(true);
  EXPECT_TRUE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  panel.SetActive(false);
  EXPECT_TRUE(first.activeSelf()) << "deactivation hides nothing";

  // Hidden again by hand, so the next activation has something to show and a helper that worked
  // only once would fail.
  second.SetActive(false);
  panel.SetActive(true);
  EXPECT_TRUE(second.activeSelf());
}

TEST_F(UITurnOnHelperTest, ACopyShowsItsOwnObjects) {
  GameObject& panel = Compose("Panel");
  GameObject& glow = _scene.CreateObject("Glow", &panel.transform());
  glow.SetActive(false);
  panel.AddComponent<UITurnOnHelper>().turnOnInEnable = {&glow};
  GameObject& copy = _scene.Instantiate(panel);
  copy.SetActive(true);
  // The copy's list must point at the copy's own child; the original's Glow stays hidden.
  EXPECT_TRUE(copy.transform().Find("Glow")->gameObject().activeSelf());
  EXPECT_FALSE(glow.activeSelf());
}

}  // namespace
}  // namespace vellomar
