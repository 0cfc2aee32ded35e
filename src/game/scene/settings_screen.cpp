/*
 * Builds the settings popup as a tree of canvas objects and returns its UISettings component with
 * the button pointers filled in. BuildSettingsScreen makes an inactive panel, puts a card on it
 * and fills the card row by row, using the small helpers for headings, language buttons, switch
 * faces and action buttons. No press is handled here: the controls are only stored in UISettings'
 * fields.
 */
#include "game/scene/settings_screen.h"

#include <string_view>

#include "game/scene/layout_kit.h"
#include "game/screens/ui_settings.h"
#include "platform/render/generated_sprites.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vellomar {

using namespace Layout;

namespace {

constexpr Color kSoundOff{0.42f, 0.44f, 0.56f, 1.f};
constexpr Color kSocial{0.3f, 0.52f, 0.95f, 1.f};

void Heading(Transform& card, const char* name, const char* key, float y) {
  GameObject& heading = Element(card, name, {0.f, y}, {760.f, 80.f});
  LocalizedLabel(heading.transform(), "Label", key, 52, Palette::kGold);
}

// The current language's button cannot be pressed: it shows lit instead of dimmed.
Button& LanguageButton(Transform& row, const char* name, const char* key, float x) {
  Button& button = MakeButton(row, name, {x, 0.f}, {250.f, 120.f}, Palette::kPaper);
  ColorBlock colors;
  colors.normalColor = Palette::kCardInset;
  colors.highlightedColor = {0.27f, 0.34f, 0.62f, 1.f};
  colors.pressedColor = {0.16f, 0.2f, 0.4f, 1.f};
  colors.selectedColor = colors.highlightedColor;
  // The disabled colour is the lit one, so making a button non-interactable is enough to mark its
  // language as current.
  colors.disabledColor = Palette::kGreen;
  button.SetColors(colors);
  LocalizedLabel(button.transform(), "Label", key, 40);
  return button;
}

// A switch face: its glyph on the left, its word beside it.
void SwitchFace(Transform& face, const char* key, std::string_view glyph, Color ink) {
  // Measured from the face's centre, the icon spans -148 to -72 and the word's box -75 to 155,
  // both inside the 340-wide switch (170 to each side).
  Picture(face, "Icon", {-110.f, 4.f}, {76.f, 76.f}, ink, glyph);
  GameObject& word = Element(face, "Word", {40.f, 0.f}, {230.f, 120.f});
  LocalizedLabel(word.transform(), "Label", key, 44, ink);
}

Button& ActionButton(Transform& card, const char* name, const char* key, float y, Color face, Color ink,
                     std::string_view glyph = {}) {
  Button& button = MakeButton(card, name, {0.f, y}, {640.f, 130.f}, face);
  LocalizedLabel(button.transform(), "Label", key, 50, ink);
  // The icon sits left of the centred label; a call without a glyph, as for BtnSocial, gets the
  // label alone.
  if (!glyph.empty()) Picture(button.transform(), "Icon", {-240.f, 4.f}, {84.f, 84.f}, ink, glyph);
  return button;
}

}  // namespace

UISettings& BuildSettingsScreen(Transform& parent, const UIStateAsset& state) {
  GameObject& panel = PopupPanel(parent, "Settings", state);
  // Switched off before UISettings is added, so nothing shows while its pointers are still unset.
  panel.SetActive(false);
  GameObject& card = Element(panel.transform(), "Card", {0.f, 40.f}, {900.f, 1200.f});
  card.AddComponent<Image>().SetColor(Palette::kCard);
  GameObject& title = Element(card.transform(), "Heading", {0.f, 500.f}, {620.f, 130.f});
  LocalizedLabel(title.transform(), "Title", "Settings.Title", 66, Palette::kGold);
  auto& settings = panel.AddComponent<UISettings>();

  // Sound: a switch whose "on" face covers the "off" one while the sound plays.
  GameObject& sound = Element(card.transform(), "SoundRow", {0.f, 340.f}, {760.f, 140.f});
  GameObject& soundName = Element(sound.transform(), "Name", {-190.f, 0.f}, {380.f, 140.f});
  LocalizedLabel(soundName.transform(), "Label", "Settings.Sound", 56);
  Button& audio = MakeButton(sound.transform(), "BtnAudio", {190.f, 0.f}, {340.f, 120.f}, kSoundOff);
  SwitchFace(audio.transform(), "Settings.Off", "icon_sound_off", Palette::kPaper);
  // Created after the off face's icon and word so that it is drawn over them; hiding this one
  // object uncovers the off face.
  GameObject& on = Fill(audio.transform(), "AudioOff");
  Image& onFace = on.AddComponent<Image>();
  onFace.SetColor(Palette::kGreen);
  onFace.SetSprite(SpriteOf(parent.scene(), GeneratedSprites::kBlock));
  // The cover must let presses through to the BtnAudio button under it.
  onFace.SetRaycastTarget(false);
  SwitchFace(on.transform(), "Settings.On", "icon_sound_on", Palette::kInk);
  settings.BtnAudio = &audio;
  settings.AudioOff = &on;

  Heading(card.transform(), "LanguageHeading", "Settings.Language", 185.f);
  GameObject& languages = Element(card.transform(), "Languages", {0.f, 75.f}, {800.f, 120.f});
  // Centres 270 apart with 250-wide buttons leave gaps of 20 and span -395 to 395, inside the
  // 800-wide row.
  settings.BtnLangEN = &LanguageButton(languages.transform(), "BtnLangEN", "Settings.Lang.EN", -270.f);
  settings.BtnLangPT = &LanguageButton(languages.transform(), "BtnLangPT", "Settings.Lang.PT", 0.f);
  settings.BtnLangES = &LanguageButton(languages.transform(), "BtnLangES", "Settings.Lang.ES", 270.f);

  // Steps of 160 between 130-high buttons leave gaps of 30; the last button ends at -495, above
  // the card's lower edge at -600.
  settings.BtnRateUs = &ActionButton(card.transform(), "BtnRateUs", "Settings.Rate", -110.f, Palette::kGold,
                                     Palette::kInk, "icon_star_rate");
  settings.BtnShare = &ActionButton(card.transform(), "BtnShare", "Settings.Share", -270.f, Palette::kGreen,
                                    Palette::kInk, "icon_share");
  settings.BtnSocial =
      &ActionButton(card.transform(), "BtnSocial", "Settings.Social", -430.f, kSocial, Palette::kPaper);
  CloseButton(card.transform(), "BtnCloseSettings", {390.f, 540.f}, state);
  return settings;
}

}  // namespace vellomar
