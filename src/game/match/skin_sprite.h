#pragma once

#include "platform/render/sprite.h"

namespace vellomar {

class Reward;
class Scene;

// The sprite of the scene's atlas a skin item names; invalid (with a warning) when the atlas
// lacks it, and invalid without a word when the scene has no atlas (a test scene).
Sprite FindSkinSprite(const Scene& scene, const Reward& skin);
// The large picture the shop and reward screens show (the skin's name + "_large") where the
// atlas has one, else the skin's own sprite.
Sprite FindLargeSkinSprite(const Scene& scene, const Reward& skin);

}  // namespace vellomar
