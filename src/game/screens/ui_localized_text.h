#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/sdk/localization_library.h"

namespace vellomar {

class Text;

// The text of `key` in the language on screen now.
std::string LocalizedString(std::string_view key);

// Runs `Method` of `owner` on every change of language while `follow` was last true: a screen
// that formats its labels calls it from OnEnable (true) and OnDisable (false).
template <auto Method, class T>
void FollowLanguage(T& owner, bool follow) {
  Signal<>& changed = Localization::Library().OnSelectedLocaleChanged;
  if (follow) {
    changed.Register<Method>(owner);
  } else {
    changed.Unregister<Method>(owner);
  }
}

// A fixed label of a screen: the string table's entry for `Key`, shown again whenever the
// language changes while the label is enabled.
class UILocalizedText : public Cloneable<UILocalizedText> {
 public:
  std::string Key;
  Text* Label = nullptr;  // the text on the same object when left empty

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneContext& context) override;

  void Refresh();
};

}  // namespace vellomar
