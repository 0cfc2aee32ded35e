/*
 * Composes the pause popup and wires its three buttons to the UIPause component. That component
 * sits on the root while the backdrop and card sit in a child, so hiding the child leaves the
 * component active.
 */
#include "game/scene/pause_screen.h"

#include "game/scene/match_screens_style.h"
#include "game/scene/screen_builder.h"
#include "game/screens/ui_pause.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

namespace vellomar {

using namespace ScreenBuilder;
using namespace MatchScreensStyle;

UIPause& BuildPauseScreen(Transform& parent) {
  GameObject& root = Stretch("PauseScreen", parent);
  GameObject& content = Stretch("PauseContent", root.transform());
  content.SetActive(false);
  Backdrop(content.transform());
  Transform& card = Card(content.transform(), {0.f, 0.f}, {820.f, 900.f});
  GameObject& title = Element("Title", card, {0.f, 330.f}, {760.f, 140.f});
  LocalizedLabel("Text", title.transform(), "Pause.Title", kTitleSize, kGold);

  // Centres 200 apart with a height of 150 leave gaps of 50 between buttons. The lowest ends at
  // -355, inside the card's bottom edge at -450.
  constexpr Vec2 kSize{600.f, 150.f};
  Button& resume = CaptionButton("Resume", card, {0.f, 120.f}, kSize, kGreen, "Pause.Resume");
  Button& restart = CaptionButton("Restart", card, {0.f, -80.f}, kSize, kBlue, "Pause.Restart");
  Button& giveUp = CaptionButton("GiveUp", card, {0.f, -280.f}, kSize, kRed, "Pause.GiveUp");

  UIPause& pause = root.AddComponent<UIPause>();
  pause.Content = &content;
  pause.FirstSelected = &resume;
  resume.onClick.Register<&UIPause::ResumeGame>(pause);
  restart.onClick.Register<&UIPause::ReloadLevel>(pause);
  giveUp.onClick.Register<&UIPause::CleanLevel>(pause);
  return pause;
}

}  // namespace vellomar
