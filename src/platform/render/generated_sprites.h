#pragma once

#include <string_view>

namespace vellomar {

class SpriteAtlas;

// Names of the sprites painted in code, so no image file is needed to play.
namespace GeneratedSprites {
inline constexpr std::string_view kBall = "ball";
inline constexpr std::string_view kBlock = "block";
inline constexpr std::string_view kParticle = "particle";
inline constexpr std::string_view kPaddle = "paddle";
inline constexpr std::string_view kSquare = "square";
}  // namespace GeneratedSprites

// Paints every generated sprite into the atlas; each is one world unit wide.
void AddGeneratedSprites(SpriteAtlas& atlas);

}  // namespace vellomar
