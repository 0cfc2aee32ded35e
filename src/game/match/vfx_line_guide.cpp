/*
 * Draws a guide line to the first collider hit and a second one for the path after a single
 * bounce. DrawGuideLines only stores the ray and activates the line objects; Update does the
 * tracing each frame while Line0 is active, so colliders that move are followed without another
 * call.
 */
#include "game/match/vfx_line_guide.h"

#include "platform/physics/physics_2d.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"

namespace vellomar {
namespace {

void SetActive(LineRenderer* line, bool active) {
  if (line != nullptr && line->gameObject().activeSelf() != active) line->gameObject().SetActive(active);
}

}  // namespace

void VFXLineGuide::Awake() {
  // Both lines have their two points from the start, so tracing never resizes them.
  for (LineRenderer* line : {Line0, Line1}) {
    if (line != nullptr && line->positionCount() != 2) line->SetPositionCount(2);
  }
}

void VFXLineGuide::RemapReferences(const CloneContext& context) {
  context.Remap(Line0);
  context.Remap(Line1);
  context.Remap(TestingHandler);
}

void VFXLineGuide::DrawGuideLines(Vec2 position, Vec2 direction) {
  CurrentPosition = position;
  CurrentDirection = direction;
  SetActive(Line0, true);
  SetActive(Line1, true);
}

void VFXLineGuide::HideGuideLines() {
  SetActive(Line0, false);
  SetActive(Line1, false);
}

void VFXLineGuide::Update() {
  if (Line0 != nullptr && Line0->gameObject().activeInHierarchy()) Trace();
}

void VFXLineGuide::Trace() {
  const Vec2 direction = CurrentDirection;
  const RaycastHit2D hit = Physics2D::Raycast(CurrentPosition, direction);
  Line0->SetEnabled(true);
  Line0->SetPosition(0, Vec3(CurrentPosition, 0.f));
  if (!hit) {
    Line0->SetPosition(1, Vec3(CurrentPosition + direction * MaxDistance, 0.f));
    // Only the renderer is switched off; a later trace that hits enables it again.
    if (Line1 != nullptr) Line1->SetEnabled(false);
    return;
  }
  Line0->SetPosition(1, Vec3(hit.point, 0.f));
  if (Line1 == nullptr) return;
  // Mirrors the direction about the surface: (1, -1) on a floor with normal (0, 1) has dot product
  // -1 and becomes (1, 1).
  const Vec2 reflected = direction - hit.normal * (2.f * Vec2::Dot(direction, hit.normal));
  // The ray starts a little way along the reflection, so as not to begin on the surface just hit.
  const RaycastHit2D bounce = Physics2D::Raycast(hit.point + reflected * kBounceStart, reflected);
  Line1->SetEnabled(true);
  Line1->SetPosition(0, Vec3(hit.point, 0.f));
  Line1->SetPosition(1, Vec3(bounce ? bounce.point : hit.point + reflected * MaxDistance, 0.f));
}

}  // namespace vellomar
