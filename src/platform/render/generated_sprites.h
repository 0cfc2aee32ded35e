#pragma once

#include <string_view>

namespace vellomar {

class SpriteAtlas;

// Names of the sprites painted in code, so no image file is needed to play.
namespace GeneratedSprites {
inline constexpr std::string_view Ball = "ball";
inline constexpr std::string_view Block = "block";
inline constexpr std::string_view Particle = "particle";
inline constexpr std::string_view Paddle = "paddle";
inline constexpr std::string_view Square = "square";
}  // namespace GeneratedSprites

// Paints every generated sprite into the atlas; each is one world unit wide.
void AddGeneratedSprites(SpriteAtlas& atlas);

}  // namespace vellomar
