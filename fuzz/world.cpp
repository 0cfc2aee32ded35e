// A world file (config/worlds/<name>.json) as the content loader reads it: the levels it
// names are looked up among the shipped level files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content_fixture.h"

using namespace vellomar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzing::SetUp();
  fuzzing::Check(
      GlobalConfigLoader::Load({{"GlobalConfig", fuzzing::GlobalConfigText("PowerUp_Split3", "Fuzzed")},
                                {"worlds/Fuzzed", std::string(reinterpret_cast<const char*>(data), size)}}));
  return 0;
}
