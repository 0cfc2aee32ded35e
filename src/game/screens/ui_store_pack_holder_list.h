#pragma once

#include "framework/scene/template_pool.h"
#include "game/screens/ui_store_pack_holder.h"

namespace vellomar {

// The pack rows of a shop page; its template is one row.
class UIStorePackHolderList : public TemplatePool<UIStorePackHolder> {};

}  // namespace vellomar
