#include "game/economy/content_check.h"

#include "game/economy/global_config.h"
#include "game/economy/global_config_loader.h"
#include "game/services/build_config.h"

namespace vellomar {

std::optional<LoadError> CheckContent() {
  LoadResult<GlobalConfig> content = GlobalConfigLoader::Load();
  if (!content) return content.error;
  // The checked configuration is the one every service shares from now on.
  GlobalConfig::Install(std::move(content.value));
  const LoadResult<BuildConfig> build = BuildConfig::LoadFromAssets();
  if (!build) return build.error;
  return std::nullopt;
}

}  // namespace vellomar
