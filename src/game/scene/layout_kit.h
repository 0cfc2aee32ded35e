#pragma once

#include <string>
#include <string_view>

#include "framework/core/vec.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/ui/text_anchor.h"

namespace vellomar {

class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;
class UIStateAsset;

// The pieces screens are authored from, in canvas units of the 1080 x 1920 reference screen.
namespace Layout {

// The look every screen shares.
namespace Palette {
inline constexpr Color kDim{0.02f, 0.03f, 0.09f, 0.78f};
inline constexpr Color kCard{0.13f, 0.17f, 0.34f, 1.f};
inline constexpr Color kCardInset{0.2f, 0.26f, 0.5f, 1.f};
inline constexpr Color kGold{1.f, 0.78f, 0.22f, 1.f};
inline constexpr Color kGreen{0.27f, 0.78f, 0.42f, 1.f};
inline constexpr Color kMagenta{0.86f, 0.3f, 0.62f, 1.f};
inline constexpr Color kInk{0.08f, 0.08f, 0.14f, 1.f};
inline constexpr Color kPaper{1.f, 1.f, 1.f, 1.f};
}  // namespace Palette

RectTransform& RectOf(GameObject& object);
// A sprite of the scene's atlas; invalid (a plain rectangle) without an atlas or that sprite.
Sprite SpriteOf(const Scene& scene, std::string_view name);

// A rectangle of `size` centred at `position` from its parent's centre.
GameObject& Element(Transform& parent, const std::string& name, Vec2 position, Vec2 size);
// A rectangle covering its parent.
GameObject& Fill(Transform& parent, const std::string& name);
Image& Picture(Transform& parent, const std::string& name, Vec2 position, Vec2 size, Color tint,
               std::string_view sprite = {});
// A label covering its parent; it takes no pointer events.
Text& Label(Transform& parent, const std::string& name, const std::string& text, int fontSize,
            Color color = Palette::kPaper, TextAnchor alignment = TextAnchor::MiddleCenter);
// A label showing the string table's entry for `key` in the language on screen.
Text& LocalizedLabel(Transform& parent, const std::string& name, const std::string& key, int fontSize,
                     Color color = Palette::kPaper);
// A raised button of colour `tint`.
Button& MakeButton(Transform& parent, const std::string& name, Vec2 position, Vec2 size, Color tint);
// A round "X" button in a card's corner that switches `closes` off.
Button& CloseButton(Transform& parent, const std::string& name, Vec2 position, const UIStateAsset& closes);
// A full-screen panel shown while `state` is on: the screen behind dimmed, nothing behind it
// pressable.
GameObject& PopupPanel(Transform& parent, const std::string& name, const UIStateAsset& state);

// Keeps `object` at `position` from a point of its parent given as fractions of its size
// ({0.5, 1} the top's middle), so it stays by that edge whatever the screen's shape.
void Pin(GameObject& object, Vec2 anchor, Vec2 position);
// Puts the atlas's `sprite` on `image`, untinted, sliced when `sliced` (a frame that keeps its
// border at any size); without that sprite the image keeps its colour, a plain rectangle.
void Dress(Image& image, std::string_view sprite, bool sliced = true);

}  // namespace Layout
}  // namespace vellomar
