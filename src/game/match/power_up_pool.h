#pragma once

#include "framework/scene/template_pool.h"
#include "game/match/power_up_entity.h"

namespace vellomar {

// The falling power-ups. Not filled in advance: it grows to the most ever falling at once.
class PowerUpPool : public TemplatePool<PowerUpEntity> {};

}  // namespace vellomar
