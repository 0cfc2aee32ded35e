#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vellomar {

class LocalizationService;
class Text;

// Shows the string table's text for `Key` on the Text of its object, and follows every change
// of language.
class UILocalizedText : public Cloneable<UILocalizedText> {
 public:
  std::string Key;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnLocaleSet(int locale);
  void Refresh();

  Text* _text = nullptr;
  LocalizationService* _localizationService = nullptr;
};

// The text of `key` in the current language.
std::string LocalizedString(const std::string& key);

}  // namespace vellomar
