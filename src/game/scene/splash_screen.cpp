/*
 * Builds the splash screen and the animation that brings the game's name in. BuildSplashScreen
 * makes an inactive full-screen root, places the logo and tagline under it, then gives the same
 * clip to the Animator that plays it and to UISplash.
 */
#include "game/scene/splash_screen.h"

#include "game/scene/layout_kit.h"
#include "game/screens/ui_splash.h"
#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "ui_states/ui_panel.h"

namespace vellomar {

using namespace Layout;

namespace {

constexpr Color kBackdrop{0.06f, 0.08f, 0.2f, 1.f};

// The name grows from small to a little past its size and settles, over the first half of the
// splash; the rest of it is the name at rest.
AnimationClip SplashClip(float seconds) {
  // For a two-second splash the name reaches 1.08 of its size at 0.7 s, is back to 1 at 1 s and
  // then holds.
  const float grown = seconds * 0.35f;
  const float settled = seconds * 0.5f;
  AnimationTrack scale;
  // The path has to match the name of the "Logo" object under the root. The emblem and title are
  // its children and scale with it; the tagline is not and stays still.
  scale.path = "Logo";
  scale.property = AnimatedProperty::Scale;
  scale.curve = AnimationCurve{{0.f, 0.4f}, {grown, 1.08f}, {settled, 1.f}, {seconds, 1.f}};
  return AnimationClip{"Splash", seconds, false, {scale}, {}};
}

}  // namespace

UISplash& BuildSplashScreen(Transform& parent, const UIStateAsset& state, float seconds) {
  GameObject& root = Fill(parent, "Splash");
  root.SetActive(false);
  Image& backdrop = root.AddComponent<Image>();
  backdrop.SetColor(kBackdrop);
  Dress(backdrop, "bg_menu", false);
  root.AddComponent<UIPanel>().ActiveStates = {state};

  GameObject& logo = Element(root.transform(), "Logo", {0.f, 200.f}, {1000.f, 700.f});
  Picture(logo.transform(), "Emblem", {0.f, 120.f}, {440.f, 440.f}, Palette::kPaper, "logo_emblem");
  GameObject& title = Element(logo.transform(), "Title", {0.f, -230.f}, {1000.f, 200.f});
  Label(title.transform(), "Label", "VELLOMAR", 150, Palette::kGold);
  GameObject& tagline = Element(root.transform(), "Tagline", {0.f, -250.f}, {900.f, 90.f});
  LocalizedLabel(tagline.transform(), "Label", "Splash.Tagline", 52);

  auto& animator = root.AddComponent<Animator>();
  AnimationClip clip = SplashClip(seconds);
  animator.AddClip(clip);
  animator.SetDefaultClip(clip.name);
  auto& splash = root.AddComponent<UISplash>();
  // The move must come last, since the clip and its name are still read above.
  splash.SplashAnimation = std::move(clip);
  return splash;
}

}  // namespace vellomar
