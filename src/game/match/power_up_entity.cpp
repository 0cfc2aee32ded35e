/*
 * Turns a touch of the paddle into a power-up taking effect. Config ties a pooled entity to its
 * system and kind; a trigger contact, or the system's own sweep test, then ends in Catch, which
 * hands the entity back before the match service is told to use the power-up.
 */
#include "game/match/power_up_entity.h"

#include "framework/core/check.h"
#include "framework/core/service_provider.h"
#include "game/match/match_service.h"
#include "game/match/power_up_system.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"

namespace vellomar {

void PowerUpEntity::Awake() {
  _matchService = ServiceProvider::GetService<MatchService>();
  _collider = gameObject().GetComponent<BoxCollider2D>();
}

void PowerUpEntity::RemapReferences(const CloneContext& context) {
  context.Remap(Rigidbody);
  context.Remap(Renderer);
}

void PowerUpEntity::Config(PowerUpSystem& controller, const PowerUpCreationInfo& config) {
  _controller = &controller;
  _powerUpType = config.PowerUp;
  // The kind is already stored, so an entity without a renderer still gives the right effect.
  if (Renderer == nullptr) return;
  // Kinds without a picture of their own keep the one they had.
  if (_powerUpType == PowerUp::SPLIT_BALLS) Renderer->sprite = SplitBalls;
  if (_powerUpType == PowerUp::THROW_BALLS) Renderer->sprite = ThrowBalls;
}

void PowerUpEntity::OnTriggerEnter2D(Collider2D& other) {
  if (_controller != nullptr && _controller->IsPaddle(other.gameObject())) Catch();
}

void PowerUpEntity::Catch() {
  // The trigger and the system's sweep can both report the same touch; an entity already inactive
  // gives no second effect.
  if (!gameObject().activeSelf()) return;
  if (_controller != nullptr) _controller->Dispose(*this);
  VM_FAIL_COND_MSG(_matchService == nullptr, "PowerUpEntity has no MatchService to use its power-up.");
  _matchService->DispatchUsePowerUp(_powerUpType, false);
}

}  // namespace vellomar
