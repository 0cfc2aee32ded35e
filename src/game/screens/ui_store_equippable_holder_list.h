#pragma once

#include "framework/scene/template_pool.h"
#include "game/screens/ui_store_equippable_holder.h"

namespace vellomar {

// The skin rows of a shop page; its template is one row.
class UIStoreEquippableHolderList : public TemplatePool<UIStoreEquippableHolder> {};

}  // namespace vellomar
