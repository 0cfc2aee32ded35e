/*
 * Turns clicks on the settings screen into calls on the settings, rating and localization services
 * and on the platform's URL opener. Awake binds the buttons and OnDestroy undoes the same
 * bindings, while OnEnable looks the services up again and brings the sound display in line with
 * the stored setting. A sound click flips the flag in the shared settings data, and UpdateAudio
 * then reads it back into the mixer and the icon. A language click only asks for a locale; the
 * buttons change when OnLocaleSet calls UpdateLocales.
 */
#include "game/screens/ui_settings.h"

#include "framework/core/check.h"
#include "framework/core/service_provider.h"
#include "game/data/localization_service.h"
#include "game/data/settings_service.h"
#include "game/services/build_config.h"
#include "game/services/rate_service.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/url_encoding.h"
#include "platform/sdk/url_opener.h"
#include "platform/ui/button.h"

namespace vellomar {

namespace {

// Locale indices shared by both directions: passed to SetLocale, and compared with the index that
// OnLocaleSet reports.
constexpr int kEnglish = 0;
constexpr int kPortuguese = 1;
constexpr int kSpanish = 2;

void SetPressable(Button* button, bool pressable) {
  if (button != nullptr) button->SetInteractable(pressable);
}

}  // namespace

// The handler is a template argument, so the same method is named when binding and when unbinding.
// An unset button is skipped in both cases.
template <auto Handler>
void UISettings::Wire(Button* button, bool wire) {
  if (button == nullptr) return;
  if (wire) {
    button->onClick.Register<Handler>(*this);
  } else {
    button->onClick.Unregister<Handler>(*this);
  }
}

void UISettings::Awake() {
  if (Mixer == nullptr) Mixer = &AudioSystem::Of(scene()).mixer();
  Wire<&UISettings::OnAudioClicked>(BtnAudio, true);
  Wire<&UISettings::OnRateUsClicked>(BtnRateUs, true);
  Wire<&UISettings::OnShareClicked>(BtnShare, true);
  Wire<&UISettings::OnSocialClicked>(BtnSocial, true);
  Wire<&UISettings::OnLangEN>(BtnLangEN, true);
  Wire<&UISettings::OnLangPT>(BtnLangPT, true);
  Wire<&UISettings::OnLangES>(BtnLangES, true);
  // Looked up here as well as in OnEnable, because the subscription is made now and lasts until
  // OnDestroy: a locale change while the screen is disabled still reaches the buttons.
  _localizationService = ServiceProvider::GetService<LocalizationService>();
  if (_localizationService != nullptr)
    _localizationService->OnLocaleSet.Register<&UISettings::UpdateLocales>(*this);
}

void UISettings::OnEnable() {
  _settingsService = ServiceProvider::GetService<SettingsService>();
  _rateService = ServiceProvider::GetService<RateService>();
  _localizationService = ServiceProvider::GetService<LocalizationService>();
  // Comes after the lookups, since UpdateAudio needs the settings service.
  UpdateAudio();
}

void UISettings::OnDisable() {
  if (_settingsService != nullptr) _settingsService->Save();
}

// Mirrors Awake line by line: a handler left registered would go on pointing at a destroyed
// screen. A button added there needs its line here too.
void UISettings::OnDestroy() {
  Wire<&UISettings::OnAudioClicked>(BtnAudio, false);
  Wire<&UISettings::OnRateUsClicked>(BtnRateUs, false);
  Wire<&UISettings::OnShareClicked>(BtnShare, false);
  Wire<&UISettings::OnSocialClicked>(BtnSocial, false);
  Wire<&UISettings::OnLangEN>(BtnLangEN, false);
  Wire<&UISettings::OnLangPT>(BtnLangPT, false);
  Wire<&UISettings::OnLangES>(BtnLangES, false);
  if (_localizationService != nullptr)
    _localizationService->OnLocaleSet.Unregister<&UISettings::UpdateLocales>(*this);
}

void UISettings::RemapReferences(const CloneContext& context) {
  context.Remap(AudioOff);
  // The list holds the addresses of the fields, so Remap works on this component's own pointers
  // and not on temporary copies of them.
  for (Button** button : {&BtnAudio, &BtnRateUs, &BtnShare, &BtnSocial, &BtnLangEN, &BtnLangPT, &BtnLangES})
    context.Remap(*button);
}

// Uses nothing of the screen's own state, so a stored setting can be applied to a mixer without a
// settings screen.
void UISettings::ApplyVolume(AudioMixer& mixer, const SettingsData& settings) {
  mixer.SetFloat(AudioMixer::kMasterParameter, settings.IsVolumeOn ? kSoundOnDecibels : kSoundOffDecibels);
}

void UISettings::UpdateAudio() {
  VM_FAIL_COND(_settingsService == nullptr);
  const SettingsData& settings = _settingsService->CurrentSettings;
  if (Mixer != nullptr) ApplyVolume(*Mixer, settings);
  if (AudioOff != nullptr) AudioOff->SetActive(settings.IsVolumeOn);
}

void UISettings::OnAudioClicked() {
  VM_FAIL_COND(_settingsService == nullptr);
  // Flipped before UpdateAudio, which reads the flag back from the same settings object: going
  // from on to off takes the master level from 0 to -80 dB.
  _settingsService->CurrentSettings.IsVolumeOn = !_settingsService->CurrentSettings.IsVolumeOn;
  UpdateAudio();
  // Stored at once: a player who quits from this screen keeps the choice.
  _settingsService->Save();
}

// With `current` 1 the Portuguese button is disabled and the other two can be pressed; an index
// outside 0 to 2 leaves all three pressable.
void UISettings::UpdateLocales(int current) {
  SetPressable(BtnLangEN, current != kEnglish);
  SetPressable(BtnLangPT, current != kPortuguese);
  SetPressable(BtnLangES, current != kSpanish);
}

void UISettings::OnLangEN() {
  if (_localizationService != nullptr) _localizationService->SetLocale(kEnglish, true);
}

void UISettings::OnLangPT() {
  if (_localizationService != nullptr) _localizationService->SetLocale(kPortuguese, true);
}

void UISettings::OnLangES() {
  if (_localizationService != nullptr) _localizationService->SetLocale(kSpanish, true);
}

void UISettings::OnRateUsClicked() {
  if (_rateService != nullptr) _rateService->RateInStore();
}

std::string UISettings::ShareAddress(std::string_view intentAddress, std::string_view gameLink) {
  std::string text(kShareText);
  text += gameLink;
  std::string address(intentAddress);
  // The parameter joins a query that is already there: "page" becomes "page?text=...", while
  // "page?a=1" becomes "page?a=1&text=...".
  address += address.find('?') == std::string::npos ? '?' : '&';
  address += "text=";
  // Only the value is encoded; encoding the finished address would also escape the separators that
  // make "text" a parameter.
  address += PercentEncode(text);
  return address;
}

void UISettings::OnShareClicked() {
  const BuildConfig* build = BuildConfig::Current();
  VM_FAIL_COND_MSG(build == nullptr, "Sharing needs the build settings, which could not be loaded.");
  UrlOpener::Open(ShareAddress(build->ShareIntentUrl, build->StorePageUrl));
}

void UISettings::OnSocialClicked() {
  const BuildConfig* build = BuildConfig::Current();
  VM_FAIL_COND_MSG(build == nullptr, "The social page needs the build settings, which could not be loaded.");
  // Opened as configured, with nothing appended, unlike the share address.
  UrlOpener::Open(build->SocialPageUrl);
}

}  // namespace vellomar
