// A level file as the content loader reads it (config/levels/<name>.json): any text either
// gives a level with a full grid, a gradient texture and usable drop settings, or a clear
// error naming the file, and never both.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "game/config/level_asset_loader.h"
#include "platform/assets/json_reader.h"

using namespace vellomar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const JsonDocument document = JsonDocument::Parse(text, "assets/config/levels/Fuzzed.json");
  const std::unique_ptr<LevelAsset> level = LevelAssetLoader::Read("Fuzzed", document.Root());
  if ((level != nullptr) != document.Ok()) std::abort();
  if (!level) {
    if (document.Error()->file != "assets/config/levels/Fuzzed.json") std::abort();
    return 0;
  }
  const LevelEntity& entity = level->Level();
  if (entity.Matrix().size() != static_cast<std::size_t>(LevelEntity::CELL_COUNT)) std::abort();
  if (!entity.GradientTexture) std::abort();
  for (const PowerUpConfig* drop : {&entity.SplitPowerUpConfig, &entity.ThrowBallUpChance}) {
    if (!(drop->Speed > 0.f) || !std::isfinite(drop->Speed)) std::abort();
  }
  return 0;
}
