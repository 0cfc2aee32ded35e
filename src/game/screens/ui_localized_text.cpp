#include "game/screens/ui_localized_text.h"

#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace vellomar {

std::string LocalizedString(std::string_view key) { return Localization::Library().GetString(key); }

void UILocalizedText::Awake() {
  if (Label == nullptr) Label = gameObject().GetComponent<Text>();
}

void UILocalizedText::OnEnable() {
  FollowLanguage<&UILocalizedText::Refresh>(*this, true);
  Refresh();
}

void UILocalizedText::OnDisable() { FollowLanguage<&UILocalizedText::Refresh>(*this, false); }

void UILocalizedText::RemapReferences(const CloneContext& context) { context.Remap(Label); }

void UILocalizedText::Refresh() {
  if (Label != nullptr) Label->SetText(LocalizedString(Key));
}

}  // namespace vellomar
