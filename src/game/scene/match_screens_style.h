#pragma once

#include "framework/core/vec.h"
#include "platform/render/color.h"

namespace vellomar {

class Button;
class Image;
class Transform;

// The look the screens of a running match share: one palette, one shape of button, one kind
// of card, so the HUD, pause, revive and end screens read as one game.
namespace MatchScreensStyle {

inline constexpr Color kBackdrop{0.02f, 0.03f, 0.08f, 0.72f};
inline constexpr Color kCard{0.12f, 0.15f, 0.30f, 0.97f};
inline constexpr Color kBar{0.06f, 0.08f, 0.18f, 0.85f};
inline constexpr Color kGreen{0.22f, 0.72f, 0.38f, 1.f};
inline constexpr Color kBlue{0.22f, 0.50f, 0.92f, 1.f};
inline constexpr Color kOrange{0.96f, 0.60f, 0.16f, 1.f};
inline constexpr Color kRed{0.86f, 0.27f, 0.30f, 1.f};
inline constexpr Color kGold{1.f, 0.80f, 0.22f, 1.f};
inline constexpr Color kDim{0.30f, 0.33f, 0.45f, 1.f};
inline constexpr Color kInk{0.08f, 0.09f, 0.16f, 1.f};

inline constexpr int kTitleSize = 88;
inline constexpr int kButtonTextSize = 56;

// A dim layer over the whole of `parent` that takes the pointer, so play below it is out of reach.
Image& Backdrop(Transform& parent);
// A card of `size` at `position`, the frame of a popup's content.
Transform& Card(Transform& parent, Vec2 position, Vec2 size);
// A coloured button with a lip below its face and the string table's `key` as caption.
Button& CaptionButton(const char* name, Transform& parent, Vec2 position, Vec2 size, Color face,
                      const char* key);

}  // namespace MatchScreensStyle
}  // namespace vellomar
