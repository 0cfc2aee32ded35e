#pragma once

#include <cstdint>

#include "platform/render/draw_profile.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace vellomar {

class Renderer;
class SpriteAtlas;
struct OrthographicProjection;

// What a world drawable needs to draw itself for one frame.
struct WorldDrawContext {
  Renderer& renderer;
  const OrthographicProjection& projection;
  const SpriteAtlas& atlas;
  // The atlas's particle sprite, looked up once a frame for every effect that has no sprite of its own.
  const Sprite& particle;
};

// A component drawn in the world pass: lowest `sortingOrder` first, ties in the order the
// drawables were enabled. It joins the scene's RenderSystem while enabled, if there is one
// (headless tests without drawing need none).
class WorldDrawable : public Component {
 public:
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;

  virtual void Draw(const WorldDrawContext& context) const = 0;
  // The stage a profiled frame counts this drawable's drawing in.
  virtual DrawStage drawStage() const { return DrawStage::WorldSprites; }

 protected:
  WorldDrawable() = default;
  // A copy keeps the settings, not the place in the draw list.
  WorldDrawable(const WorldDrawable& other) : Component(other), sortingOrder(other.sortingOrder) {}

 private:
  friend class RenderSystem;
  int _listIndex = -1;
  uint64_t _sequence = 0;
};

}  // namespace vellomar
