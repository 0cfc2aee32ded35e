#pragma once

#include <string>
#include <typeinfo>

namespace vellomar {

// The readable name of a type, with its namespaces ("vellomar::Ball"); the raw name where the
// compiler's demangler cannot read it.
std::string DemangledName(const std::type_info& type);

}  // namespace vellomar
