/*
 * Writes the total star count into a label on each activation; it does not follow changes made
 * while it is shown.
 */
#include "game/screens/ui_star_counter.h"

#include <string>

#include "framework/core/service_provider.h"
#include "game/data/save_service.h"
#include "platform/scene/clone_context.h"
#include "platform/ui/text.h"

namespace vellomar {

void UIStarCounter::Awake() { _saveService = ServiceProvider::GetService<SaveService>(); }

void UIStarCounter::OnEnable() {
  // Without the service or the label, nothing is written.
  if (_saveService != nullptr && StarCounter != nullptr)
    StarCounter->SetText(std::to_string(_saveService->GetTotalStars()));
}

void UIStarCounter::RemapReferences(const CloneContext& context) { context.Remap(StarCounter); }

}  // namespace vellomar
