/*
 * Switches two objects on or off to match the aspect-ratio service's current target. It listens to
 * the service only between OnEnable and OnDisable, and either object may be null.
 */
#include "ui_states/ui_aspect_ratio_selector.h"

#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "ui_states/ui_aspect_ratio_service.h"

namespace vellomar {

// The service pointer is not copied, because the copy has no registration of its own until its
// OnEnable.
UIAspectRatioSelector::UIAspectRatioSelector(const UIAspectRatioSelector& other)
    : Cloneable<UIAspectRatioSelector>(other), A16x9(other.A16x9), A4x3(other.A4x3) {}

void UIAspectRatioSelector::OnEnable() {
  _service = ServiceProvider::GetService<UIAspectRatioService>();
  if (_service == nullptr) return;
  _service->OnAspectRatioChanged.Register<&UIAspectRatioSelector::Apply>(*this);
  // Applied at once, since classifications announced while this was disabled were missed.
  Apply(_service->CurrentAspectRatioTarget);
}

void UIAspectRatioSelector::OnDisable() {
  if (_service != nullptr) _service->OnAspectRatioChanged.Unregister<&UIAspectRatioSelector::Apply>(*this);
  _service = nullptr;
}

void UIAspectRatioSelector::Apply(AspectRatioTarget target) {
  if (A16x9 != nullptr) A16x9->SetActive(target == AspectRatioTarget::A16X9);
  if (A4x3 != nullptr) A4x3->SetActive(target == AspectRatioTarget::A4X3);
}

void UIAspectRatioSelector::RemapReferences(const CloneContext& context) {
  A16x9 = context.Map(A16x9);
  A4x3 = context.Map(A4x3);
}

}  // namespace vellomar
