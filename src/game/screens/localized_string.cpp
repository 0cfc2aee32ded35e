/*
 * Looks up a key's text in the localization library on every call.
 */
#include "game/screens/localized_string.h"

namespace vellomar {

std::string LocalizedString(std::string_view key) { return Localization::Library().GetString(key); }

}  // namespace vellomar
