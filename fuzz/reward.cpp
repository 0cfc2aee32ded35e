// A reward definition (config/rewards/<name>.json) as the content loader reads it when a page
// names it; the rewards it refers to by IdReference are the shipped ones (or itself).
#include <cstddef>
#include <cstdint>
#include <string>

#include "content_fixture.h"

using namespace vellomar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzing::SetUp();
  fuzzing::Check(
      GlobalConfigLoader::Load({{"GlobalConfig", fuzzing::GlobalConfigText("Fuzzed", "Small")},
                                {"worlds/Small", fuzzing::SmallWorld()},
                                {"rewards/Fuzzed", std::string(reinterpret_cast<const char*>(data), size)}}));
  return 0;
}
