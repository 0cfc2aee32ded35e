#include "game/screens/ui_localized_text.h"

#include "framework/core/check.h"
#include "framework/core/service_provider.h"
#include "game/data/localization_service.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/localization_library.h"
#include "platform/ui/text.h"

namespace vellomar {

std::string LocalizedString(const std::string& key) { return Localization::Library().GetString(key); }

void UILocalizedText::Awake() {
  _text = gameObject().GetComponent<Text>();
  VM_WARN_FAIL_COND_MSG(_text == nullptr, "UILocalizedText on '" + gameObject().name() + "' has no Text");
  _localizationService = ServiceProvider::GetService<LocalizationService>();
  // Replays the current language at once, so the label is filled before it is first drawn.
  if (_localizationService != nullptr)
    _localizationService->OnLocaleSet.Register<&UILocalizedText::OnLocaleSet>(*this);
  else
    Refresh();
}

void UILocalizedText::OnEnable() { Refresh(); }

void UILocalizedText::OnDestroy() {
  if (_localizationService != nullptr)
    _localizationService->OnLocaleSet.Unregister<&UILocalizedText::OnLocaleSet>(*this);
}

void UILocalizedText::OnLocaleSet(int /*locale*/) { Refresh(); }

void UILocalizedText::Refresh() {
  if (_text == nullptr || Key.empty()) return;
  std::string text = LocalizedString(Key);
  if (text != _text->text()) _text->SetText(std::move(text));
}

}  // namespace vellomar
