#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vellomar {

class Text;

// Shows the text of `Key` in the current language on the label of its object, and follows
// every change of language while it is active.
class UILocalizedText : public Cloneable<UILocalizedText> {
 public:
  std::string Key;

  void OnEnable() override;
  void OnDisable() override;

  // Reads the text of the current language again.
  void Refresh();

 private:
  Text* _text = nullptr;
};

}  // namespace vellomar
