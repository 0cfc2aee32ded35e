#pragma once

#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace vellomar {

// A text label drawn inside its rectangle with the renderer's font.
class Text : public Cloneable<Text, Graphic> {
 public:
  const std::string& text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

  // Canvas units (reference pixels); kept at 1 or more.
  int fontSize() const { return _fontSize; }
  void SetFontSize(int size) { _fontSize = size < 1 ? 1 : size; }

  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment) { _alignment = alignment; }

  void Draw(CanvasDrawContext& context) override;

 private:
  std::string _text;
  int _fontSize = 40;
  TextAnchor _alignment = TextAnchor::UpperLeft;
};

}  // namespace vellomar
