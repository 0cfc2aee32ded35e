/*
 * Opens the deep-link session and turns its answer into one line of text, which goes to the log
 * and stays in _reported. Start only hands the SDK a callback; OnSession does the rest when the
 * answer comes.
 */
#include "game/analytics/deep_link_initializer.h"

#include <nlohmann/json.hpp>

#include "framework/core/log.h"
#include "platform/sdk/deep_link_sdk.h"

namespace vellomar {

void DeepLinkInitializer::Start() {
  DeepLinks::Sdk().InitSession([alive = _alive.Watched()](const DeepLinkContent& content,
                                                          const DeepLinkProperties& properties,
                                                          const std::string& error) {
    if (DeepLinkInitializer* initializer = alive.Lock()) initializer->OnSession(content, properties, error);
  });
}

void DeepLinkInitializer::OnSession(const DeepLinkContent& content, const DeepLinkProperties& properties,
                                    const std::string& error) {
  // An empty error text means success. The replace handler is needed because dump throws on
  // invalid UTF-8 by default; with it, bad bytes become replacement characters and the line is
  // still logged.
  if (!error.empty()) {
    // Quoted, so an error text holding the link cannot break the log into lines of its own.
    _reported = "DeepLinkInitializer: deep link error " +
                nlohmann::json(error).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Log::Error(_reported);
    return;
  }
  _reported =
      "DeepLinkInitializer: deep link content " + content.ToJson() + " properties " + properties.ToJson();
  Log::Info(_reported);
}

}  // namespace vellomar
