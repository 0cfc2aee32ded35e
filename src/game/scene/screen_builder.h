#pragma once

#include <string>
#include <string_view>

#include "framework/core/vec.h"
#include "platform/render/color.h"
#include "platform/ui/text_anchor.h"

namespace vellomar {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

// The few shapes every screen layout is made of, as an editor would place them. Sizes and
// positions are canvas units (the reference screen is 1080 × 1920).
namespace ScreenBuilder {

RectTransform& RectOf(GameObject& object);

// A rectangle of `size` at `position` from its parent's centre.
GameObject& Element(const std::string& name, Transform& parent, Vec2 position, Vec2 size);
// A rectangle covering its parent, inset by `inset` on every side.
GameObject& Stretch(const std::string& name, Transform& parent, float inset = 0.f);
// A rectangle across the top (`fromTop` > 0) or bottom (< 0) edge of its parent, `height`
// tall, `|fromTop|` away from that edge.
GameObject& Band(const std::string& name, Transform& parent, float fromTop, float height);

// A picture of the scene's atlas by name, or a plain rectangle of `color` without one.
Image& Picture(GameObject& object, std::string_view sprite, Color color);
// A label filling its object.
Text& Label(const std::string& name, Transform& parent, const std::string& text, int size,
            Color color = Color::White(), TextAnchor alignment = TextAnchor::MiddleCenter);
// A label whose text is the string table's `key` in the current language.
Text& LocalizedLabel(const std::string& name, Transform& parent, const std::string& key, int size,
                     Color color = Color::White());
// A button with its coloured face; disabled it dims.
Button& FaceButton(const std::string& name, Transform& parent, Vec2 position, Vec2 size, Color face);

}  // namespace ScreenBuilder
}  // namespace vellomar
