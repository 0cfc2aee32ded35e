#pragma once

#include "framework/scene/template_pool.h"
#include "game/match/vfx_entity.h"

namespace vellomar {

// The break effects. Its owner fills it with kWarmCount effects before the first match; beyond
// that it grows to the most ever running at once.
class VFXPool : public TemplatePool<VFXEntity> {
 public:
  static constexpr int kWarmCount = 512;
};

}  // namespace vellomar
