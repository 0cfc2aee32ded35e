// The link given with --deeplink, as the game's deep-link session receives it from the
// desktop SDK and logs it: whatever the link holds, the session logs exactly one line, an
// error or the link's content and properties as JSON, and the content is the link itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/core/log.h"
#include "game/analytics/deep_link_initializer.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/sdk/deep_link_desktop_sdk.h"

using namespace vellomar;

namespace {

struct World {
  Scene scene;
  FrameLoop loop{scene};
};

// "... content {JSON} properties {JSON}": a decoded path or value may itself hold
// " properties ", so some split must give two JSON objects, the first naming the link.
bool ReadsAsTheLink(const std::string& line, const std::string& link) {
  const std::string contentMark = "deep link content ";
  const std::string propertiesMark = " properties ";
  const std::size_t content = line.find(contentMark);
  if (content == std::string::npos) return false;
  const std::size_t start = content + contentMark.size();
  for (std::size_t split = line.find(propertiesMark, start); split != std::string::npos;
       split = line.find(propertiesMark, split + 1)) {
    const auto json = nlohmann::json::parse(line.substr(start, split - start), nullptr, false);
    if (json.is_object() && json["canonicalUrl"] == link &&
        nlohmann::json::accept(line.substr(split + propertiesMark.size())))
      return true;
  }
  return false;
}

bool HasControlCharacter(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static World world;
  const std::string link(reinterpret_cast<const char*>(data), size);
  DeepLinks::Install(std::make_unique<DesktopDeepLinkSdk>(link));
  LogCapture log;
  GameObject& object = world.scene.CreateObject("DeepLink");
  const DeepLinkInitializer& initializer = object.AddComponent<DeepLinkInitializer>();
  world.loop.RunFrames(1);

  if (log.Lines().size() != 1) std::abort();
  const std::string& line = initializer.reported();
  if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) std::abort();
  // The log escapes control characters (a link may decode to them), so the logged line is the
  // reported one exactly when the report holds none, and it never holds one itself.
  const std::string& logged = log.Lines()[0].text;
  if (HasControlCharacter(logged)) std::abort();
  if (!HasControlCharacter(line) && logged != line) std::abort();
  if (log.Lines()[0].level == LogLevel::Information && !ReadsAsTheLink(line, link)) std::abort();
  world.scene.Destroy(object);
  world.loop.RunFrames(1);
  return 0;
}
