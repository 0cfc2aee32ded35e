#pragma once

#include "framework/scene/template_pool.h"
#include "game/screens/ui_level_button.h"

namespace vellomar {

// The level buttons of the level selection, cloned from a button placed in the screen.
class UILevelButtonList : public TemplatePool<UILevelButton> {};

}  // namespace vellomar
