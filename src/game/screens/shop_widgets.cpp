/*
 * Helpers that bring shop widgets up to date. SetLabel, SetShown and ShowSkin write a text, active
 * state or size only when it differs, and the functions that take a pointer accept null, so a row
 * may lack some widgets.
 */
#include "game/screens/shop_widgets.h"

#include <algorithm>

#include "game/config/reward.h"
#include "game/match/skin_sprite.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace vellomar {

std::string TimesLabel(int value) { return "x" + std::to_string(value); }

void SetLabel(Text* label, const std::string& text) {
  if (label != nullptr && label->text() != text) label->SetText(text);
}

void SetShown(GameObject* object, bool shown) {
  if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}

void SetButton(Button* button, bool shown, bool enabled) {
  if (button == nullptr) return;
  SetShown(&button->gameObject(), shown);
  // Set even when the button is hidden, so it is in the right state once it is shown.
  button->SetInteractable(enabled);
}

void ShowSkin(Image* image, const Reward& item) {
  if (image == nullptr) return;
  const Sprite sprite = FindLargeSkinSprite(image->scene(), item);
  if (!sprite.valid()) return;
  image->SetSprite(sprite);
  // Paddles are long and balls round: the picture keeps its shape inside the square it was
  // given (the longer side of the rectangle), so fitting again changes nothing.
  auto* rect = dynamic_cast<RectTransform*>(&image->transform());
  // Also keeps the division below away from a zero height.
  if (rect == nullptr || sprite.width <= 0 || sprite.height <= 0) return;
  const float side = std::max(rect->sizeDelta().x, rect->sizeDelta().y);
  const float aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
  // In a 150 square a 200 × 100 sprite becomes 150 × 75 and a 100 × 200 one 75 × 150; the longer
  // side stays 150 for the next call.
  const Vec2 size = aspect >= 1.f ? Vec2{side, side / aspect} : Vec2{side * aspect, side};
  if (size.x != rect->sizeDelta().x || size.y != rect->sizeDelta().y) rect->SetSizeDelta(size);
}

}  // namespace vellomar
