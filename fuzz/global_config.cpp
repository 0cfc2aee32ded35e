// config/GlobalConfig.json as the content loader reads it: the shop pages, daily rewards,
// wheel slots and worlds it names are looked up among the shipped files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content_fixture.h"

using namespace vellomar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzing::SetUp();
  const std::string world = fuzzing::SmallWorld();
  fuzzing::Check(
      GlobalConfigLoader::Load({{"GlobalConfig", std::string(reinterpret_cast<const char*>(data), size)},
                                {"worlds/World1", world},
                                {"worlds/World2", world},
                                {"worlds/World3", world}}));
  return 0;
}
