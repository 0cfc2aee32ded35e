#pragma once

#include "framework/scene/template_pool.h"
#include "game/match/block_entity.h"

namespace vellomar {

// The block elements of a panel; its template is the block element.
class BlockPool : public TemplatePool<BlockEntity> {};

}  // namespace vellomar
