#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vellomar {

class Text;

// Shows the string table's text for `Key` on the Text of its object, and follows every change
// of language, whoever makes it (the settings screen through the language service, or the
// library itself).
class UILocalizedText : public Cloneable<UILocalizedText> {
 public:
  std::string Key;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Reads the text of the current language again.
  void Refresh();

 private:
  Text* _text = nullptr;
};

// The text of `key` in the current language.
std::string LocalizedString(const std::string& key);

}  // namespace vellomar
