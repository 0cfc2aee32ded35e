// The link given with --deeplink, as the desktop deep-link SDK hands it to the session: any
// text gives either an error or the parsed link, and what the session logs of it (the
// content and the properties as JSON) is valid JSON on one line, whatever the link holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/sdk/deep_link_desktop_sdk.h"

using namespace vellomar;

namespace {

void RequireOneLineOfJson(const std::string& text) {
  if (text.find('\n') != std::string::npos || text.find('\r') != std::string::npos) std::abort();
  if (nlohmann::json::parse(text, nullptr, false).is_discarded()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string link(reinterpret_cast<const char*>(data), size);
  DesktopDeepLinkSdk sdk(link);
  int calls = 0;
  sdk.InitSession(
      [&](const DeepLinkContent& content, const DeepLinkProperties& properties, const std::string& error) {
        ++calls;
        if (!error.empty()) {
          if (!content.CanonicalUrl.empty() || !properties.ControlParams.empty()) std::abort();
          if (error.find('\n') != std::string::npos) std::abort();
          return;
        }
        if (content.CanonicalUrl != link || content.Scheme.empty()) std::abort();
        RequireOneLineOfJson(content.ToJson());
        RequireOneLineOfJson(properties.ToJson());
      });
  if (calls != 1) std::abort();
  return 0;
}
