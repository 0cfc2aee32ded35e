/*
 * Looks up a skin's picture in the scene's sprite atlas, with the large variant falling back to
 * the ordinary one.
 */
#include "game/match/skin_sprite.h"

#include "framework/core/check.h"
#include "game/config/reward.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/scene.h"

namespace vellomar {

Sprite FindSkinSprite(const Scene& scene, const Reward& skin) {
  const SpriteAtlas* atlas = scene.GetSystem<SpriteAtlas>();
  if (atlas == nullptr) return {};
  const Sprite sprite = atlas->Find(skin.Skin);
  VM_WARN_FAIL_COND_V_MSG(!sprite.valid(), sprite,
                          "Skin '" + skin.Name + "' names no sprite '" + skin.Skin + "'");
  return sprite;
}

Sprite FindLargeSkinSprite(const Scene& scene, const Reward& skin) {
  const SpriteAtlas* atlas = scene.GetSystem<SpriteAtlas>();
  if (atlas == nullptr) return {};
  // A missing large picture raises no warning here; the fallback lookup warns if the plain name is
  // absent too.
  const Sprite large = atlas->Find(skin.Skin + "_large");
  return large.valid() ? large : FindSkinSprite(scene, skin);
}

}  // namespace vellomar
