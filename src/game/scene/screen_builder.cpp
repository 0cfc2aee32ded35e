/*
 * Small helpers that create UI objects under a parent and return them for further setup. Element,
 * Stretch and Band place a rectangle; the others put a picture, a text or a button on one. Every
 * object made here has a RectTransform, which RectOf depends on.
 */
#include "game/scene/screen_builder.h"

#include "game/screens/ui_localized_text.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace vellomar::ScreenBuilder {

// The cast is unchecked: calling this for an object created with a plain Transform is undefined
// behaviour.
RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

GameObject& Element(const std::string& name, Transform& parent, Vec2 position, Vec2 size) {
  GameObject& object = parent.scene().CreateObjectWith<RectTransform>(name, &parent);
  RectOf(object).SetSizeDelta(size);
  RectOf(object).SetAnchoredPosition(position);
  return object;
}

GameObject& Stretch(const std::string& name, Transform& parent, float inset) {
  GameObject& object = parent.scene().CreateObjectWith<RectTransform>(name, &parent);
  RectOf(object).SetAnchors({0.f, 0.f}, {1.f, 1.f});
  // With the anchors on the parent's corners the size is relative to the parent, so an inset of 10
  // gives -20 on each axis, 10 per side.
  RectOf(object).SetSizeDelta({-2.f * inset, -2.f * inset});
  RectOf(object).SetAnchoredPosition({0.f, 0.f});
  return object;
}

// The sign of fromTop picks the edge that anchors a full-width band. 100 puts its top 100 below
// the parent's top; -100 puts its bottom 100 above the parent's bottom. 0 counts as the top edge.
GameObject& Band(const std::string& name, Transform& parent, float fromTop, float height) {
  GameObject& object = parent.scene().CreateObjectWith<RectTransform>(name, &parent);
  RectTransform& rect = RectOf(object);
  const bool top = fromTop >= 0.f;
  const float edge = top ? 1.f : 0.f;
  rect.SetAnchors({0.f, edge}, {1.f, edge});
  rect.SetPivot({0.5f, edge});
  rect.SetSizeDelta({0.f, height});
  rect.SetAnchoredPosition({0.f, -fromTop});
  return object;
}

Image& Picture(GameObject& object, std::string_view sprite, Color color) {
  Image& image = object.AddComponent<Image>();
  image.SetColor(color);
  // Without an atlas in the scene, or with a name it does not know, the image keeps its colour and
  // gets no sprite.
  if (const SpriteAtlas* atlas = object.scene().GetSystem<SpriteAtlas>()) {
    const Sprite found = atlas->Find(sprite);
    if (found.valid()) image.SetSprite(found);
  }
  return image;
}

Text& Label(const std::string& name, Transform& parent, const std::string& text, int size, Color color,
            TextAnchor alignment) {
  GameObject& object = Stretch(name, parent);
  Text& label = object.AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(alignment);
  // Lets a touch on the words reach the button or panel behind them.
  label.SetRaycastTarget(false);
  return label;
}

Text& LocalizedLabel(const std::string& name, Transform& parent, const std::string& key, int size,
                     Color color) {
  // The text stays empty until it is filled from the key given to UILocalizedText.
  Text& label = Label(name, parent, "", size, color);
  label.gameObject().AddComponent<UILocalizedText>().Key = key;
  return label;
}

Button& FaceButton(const std::string& name, Transform& parent, Vec2 position, Vec2 size, Color face) {
  GameObject& object = Element(name, parent, position, size);
  Image& image = object.AddComponent<Image>();
  image.SetColor(face);
  Button& button = object.AddComponent<Button>();
  // The button's own image is its target graphic, so the image has to be added first.
  button.SetTargetGraphic(&image);
  return button;
}

}  // namespace vellomar::ScreenBuilder
