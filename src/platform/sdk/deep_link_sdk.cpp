#include "platform/sdk/deep_link_sdk.h"

#include <nlohmann/json.hpp>

namespace vellomar {

namespace {

// Links are outside input: invalid UTF-8 is replaced rather than allowed to fail the dump.
std::string Dump(const nlohmann::json& json) {
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string DeepLinkContent::ToJson() const {
  return Dump({{"canonicalUrl", CanonicalUrl}, {"scheme", Scheme}, {"host", Host}, {"path", Path}});
}

std::string DeepLinkProperties::ToJson() const { return Dump({{"controlParams", ControlParams}}); }

void NoDeepLinkSdk::InitSession(SessionCallback callback) {
  if (callback) callback(DeepLinkContent{}, DeepLinkProperties{}, std::string{});
}

}  // namespace vellomar
