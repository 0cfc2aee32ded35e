#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace vellomar {

class AudioMixer;
class Button;
class LocalizationService;
class RateService;
class SettingsService;
struct SettingsData;

// The settings screen: sound on or off, the language, rating, sharing and the publisher's page.
// The sound setting is stored as soon as it changes (and again when the screen closes), so
// quitting never loses it; the language is stored by the language service when it is chosen.
class UISettings : public Cloneable<UISettings> {
 public:
  static constexpr std::string_view kShareText = "I'm Playing Vellomar - Link to Download: ";
  static constexpr float kSoundOnDecibels = 0.f;
  static constexpr float kSoundOffDecibels = -80.f;

  // Its "Master" level follows the setting; the scene's mixer when none is set.
  AudioMixer* Mixer = nullptr;
  // Shown exactly while the sound is on.
  GameObject* AudioOff = nullptr;
  Button* BtnAudio = nullptr;
  Button* BtnRateUs = nullptr;
  Button* BtnShare = nullptr;
  Button* BtnSocial = nullptr;
  Button* BtnLangEN = nullptr;
  Button* BtnLangPT = nullptr;
  Button* BtnLangES = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

  void OnAudioClicked();
  void OnRateUsClicked();
  void OnShareClicked();
  void OnSocialClicked();
  void OnLangEN();
  void OnLangPT();
  void OnLangES();

  void UpdateAudio();
  // The active language's button is the one that cannot be pressed.
  void UpdateLocales(int current);

  // The master level the setting asks for: on 0 dB, muted -80 dB.
  static void ApplyVolume(AudioMixer& mixer, const SettingsData& settings);
  // The compose-a-post address whose "text" is the share text followed by `gameLink`, the
  // value percent-encoded so the link's own "?", "&" and "#" stay inside it.
  static std::string ShareAddress(std::string_view intentAddress, std::string_view gameLink);

 private:
  template <auto Handler>
  void Wire(Button* button, bool wire);

  SettingsService* _settingsService = nullptr;
  RateService* _rateService = nullptr;
  LocalizationService* _localizationService = nullptr;
};

}  // namespace vellomar
