#pragma once

#include "framework/scene/template_pool.h"
#include "game/match/ball.h"

namespace vellomar {

// The pool of ball objects; its template is the scene's ball object.
class BallPoolableList final : public TemplatePool<Ball> {};

}  // namespace vellomar
