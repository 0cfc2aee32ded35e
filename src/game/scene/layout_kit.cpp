/*
 * Creates the basic pieces that screens are put together from and sets their rectangles, pictures
 * and texts. Element and Fill make the objects; Picture, Label, MakeButton and PopupPanel add
 * components on top of them, and CloseButton builds on MakeButton in turn. Sprites are looked up
 * by name through SpriteOf in the scene's atlas, so a missing one leads to a plain look rather
 * than a failure. Pin and Dress adjust a piece after it has been made.
 */
#include "game/scene/layout_kit.h"

#include "game/screens/ui_localized_text.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui_states/ui_panel.h"
#include "ui_states/ui_state_asset.h"
#include "ui_states/ui_state_button_listeners.h"

namespace vellomar::Layout {

// The cast is unchecked: `object` must have been created with a RectTransform, as Element and Fill
// do.
RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

Sprite SpriteOf(const Scene& scene, std::string_view name) {
  const SpriteAtlas* atlas = scene.GetSystem<SpriteAtlas>();
  // An empty name skips the search, which is what Picture's default `sprite` relies on.
  return atlas != nullptr && !name.empty() ? atlas->Find(name) : Sprite{};
}

GameObject& Element(Transform& parent, const std::string& name, Vec2 position, Vec2 size) {
  GameObject& object = parent.scene().CreateObjectWith<RectTransform>(name, &parent);
  // The delta equals the real size while both anchors share one point. If a caller later spreads
  // the anchors, it becomes the difference from the stretched span instead.
  RectOf(object).SetSizeDelta(size);
  RectOf(object).SetAnchoredPosition(position);
  return object;
}

GameObject& Fill(Transform& parent, const std::string& name) {
  GameObject& object = parent.scene().CreateObjectWith<RectTransform>(name, &parent);
  RectOf(object).SetAnchors({0.f, 0.f}, {1.f, 1.f});
  // With the anchors at opposite corners, a zero delta means exactly the parent's size, and it
  // follows the parent when that changes.
  RectOf(object).SetSizeDelta({0.f, 0.f});
  return object;
}

Image& Picture(Transform& parent, const std::string& name, Vec2 position, Vec2 size, Color tint,
               std::string_view sprite) {
  GameObject& object = Element(parent, name, position, size);
  Image& image = object.AddComponent<Image>();
  image.SetColor(tint);
  image.SetSprite(SpriteOf(parent.scene(), sprite));
  image.SetRaycastTarget(false);
  return image;
}

Text& Label(Transform& parent, const std::string& name, const std::string& text, int fontSize, Color color,
            TextAnchor alignment) {
  Text& label = Fill(parent, name).AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(alignment);
  label.SetColor(color);
  label.SetRaycastTarget(false);
  return label;
}

Text& LocalizedLabel(Transform& parent, const std::string& name, const std::string& key, int fontSize,
                     Color color) {
  Text& label = Label(parent, name, {}, fontSize, color);
  // The text starts empty; the component finds its entry through `Key`.
  label.gameObject().AddComponent<UILocalizedText>().Key = key;
  return label;
}

Button& MakeButton(Transform& parent, const std::string& name, Vec2 position, Vec2 size, Color tint) {
  GameObject& object = Element(parent, name, position, size);
  Image& image = object.AddComponent<Image>();
  image.SetColor(tint);
  image.SetSprite(SpriteOf(parent.scene(), GeneratedSprites::kBlock));
  Button& button = object.AddComponent<Button>();
  // The graphic is the image on the button's own object, so callers can restyle it through
  // GetComponent<Image>().
  button.SetTargetGraphic(&image);
  return button;
}

Button& CloseButton(Transform& parent, const std::string& name, Vec2 position, const UIStateAsset& closes) {
  Button& button = MakeButton(parent, name, position, {120.f, 120.f}, Palette::kMagenta);
  // Swaps the block sprite from MakeButton for the round one; the magenta tint stays.
  button.gameObject().GetComponent<Image>()->SetSprite(SpriteOf(parent.scene(), GeneratedSprites::kBall));
  Label(button.transform(), "Label", "X", 64);
  button.gameObject().AddComponent<UIDisableStateButtonListener>().State = closes;
  return button;
}

GameObject& PopupPanel(Transform& parent, const std::string& name, const UIStateAsset& state) {
  GameObject& panel = Fill(parent, name);
  // The dim takes the pointer, so nothing of the screen behind can be pressed.
  panel.AddComponent<Image>().SetColor(Palette::kDim);
  panel.AddComponent<UIPanel>().ActiveStates = {state};
  return panel;
}

void Pin(GameObject& object, Vec2 anchor, Vec2 position) {
  // Equal anchors keep the size as it was, while the position given at creation is replaced. For
  // example, anchor {0.5, 1} with {0, -250} places the object 250 units below the top edge's
  // middle.
  RectOf(object).SetAnchors(anchor, anchor);
  RectOf(object).SetAnchoredPosition(position);
}

void Dress(Image& image, std::string_view sprite, bool sliced) {
  const Sprite found = SpriteOf(image.gameObject().scene(), sprite);
  // Leaves before touching the colour, so callers set a fallback colour first and call Dress after
  // it. When the sprite is found, that colour is overwritten with white.
  if (!found.valid()) return;
  image.SetSprite(found);
  image.SetColor(Palette::kPaper);
  image.SetType(sliced ? Image::Type::Sliced : Image::Type::Simple);
}

}  // namespace vellomar::Layout
