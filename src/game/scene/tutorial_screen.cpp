#include "game/scene/tutorial_screen.h"

#include "game/scene/match_screens_style.h"
#include "game/scene/screen_builder.h"
#include "game/screens/ui_in_game_tutorial.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_states/ui_panel.h"
#include "ui_states/ui_states.h"

namespace vellomar {

using namespace ScreenBuilder;
using namespace MatchScreensStyle;

UIInGameTutorial& BuildTutorialScreen(Transform& parent) {
  GameObject& root = Stretch("Tutorial", parent);
  root.SetActive(false);
  root.AddComponent<UIPanel>().ActiveStates = {UIStates::Tutorial};

  // Low on the screen, above the paddle, where the finger goes.
  GameObject& hint = Element("Hint", root.transform(), {0.f, -420.f}, {900.f, 260.f});
  Picture(hint, "square", kBar).SetRaycastTarget(false);
  LocalizedLabel("Text", hint.transform(), "Tutorial.Hint", 60, Color::White());
  GameObject& arrows = Element("Arrows", root.transform(), {0.f, -600.f}, {900.f, 120.f});
  // Left and right arrows around a finger's dot: drag sideways.
  Label("Text", arrows.transform(), "\xE2\x97\x80   \xE2\x97\x8F   \xE2\x96\xB6", 80, kGold);
  return root.AddComponent<UIInGameTutorial>();
}

}  // namespace vellomar
