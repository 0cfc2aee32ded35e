/*
 * Fetches the string for Key from the localization library when enabled and again at each locale
 * change, until disabled.
 */
#include "game/screens/ui_localized_text.h"

#include "framework/core/check.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/localization_library.h"
#include "platform/ui/text.h"

namespace vellomar {

void UILocalizedText::OnEnable() {
  Localization::Library().OnSelectedLocaleChanged.Register<&UILocalizedText::Refresh>(*this);
  // The language may have changed while this was not registered.
  Refresh();
}

void UILocalizedText::OnDisable() {
  Localization::Library().OnSelectedLocaleChanged.Unregister<&UILocalizedText::Refresh>(*this);
}

void UILocalizedText::Refresh() {
  // Found on first use, so Refresh may be called before the first enabling.
  if (_text == nullptr) _text = gameObject().GetComponent<Text>();
  VM_FAIL_COND_MSG(_text == nullptr, "UILocalizedText on '" + gameObject().name() + "' has no label.");
  _text->SetText(Localization::Library().GetString(Key));
}

}  // namespace vellomar
