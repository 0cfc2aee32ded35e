#include "game/screens/ui_localized_text.h"

#include "framework/core/check.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/localization_library.h"
#include "platform/ui/text.h"

namespace vellomar {

std::string LocalizedString(const std::string& key) { return Localization::Library().GetString(key); }

void UILocalizedText::Awake() {
  _text = gameObject().GetComponent<Text>();
  VM_WARN_FAIL_COND_MSG(_text == nullptr, "UILocalizedText on '" + gameObject().name() + "' has no Text");
  // Kept while the label exists, so a label first shown after a change is already right.
  Localization::Library().OnSelectedLocaleChanged.Register<&UILocalizedText::Refresh>(*this);
}

void UILocalizedText::OnEnable() { Refresh(); }

void UILocalizedText::OnDestroy() {
  Localization::Library().OnSelectedLocaleChanged.Unregister<&UILocalizedText::Refresh>(*this);
}

void UILocalizedText::Refresh() {
  if (_text == nullptr || Key.empty()) return;
  std::string text = LocalizedString(Key);
  if (text != _text->text()) _text->SetText(std::move(text));
}

}  // namespace vellomar
