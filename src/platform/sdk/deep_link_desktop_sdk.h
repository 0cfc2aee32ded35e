#pragma once

#include <optional>
#include <string>

#include "platform/sdk/deep_link_sdk.h"

namespace vellomar {

// The desktop deep-link SDK: the link given on the command line (--deeplink URL) is what
// opened the game. The link is only parsed and handed to the session callback; nothing of it
// is opened, run or used as a path.
class DesktopDeepLinkSdk final : public DeepLinkSdk {
 public:
  static constexpr std::size_t kMaximumLength = 2048;

  explicit DesktopDeepLinkSdk(std::optional<std::string> link) : _link(std::move(link)) {}

  void InitSession(SessionCallback callback) override;

  struct Parsed {
    DeepLinkContent content;
    DeepLinkProperties properties;
    std::string error;  // empty when the link is well formed
  };
  // scheme ":" ["//" host] path ["?" query] ["#" fragment], printable ASCII only, with valid
  // percent escapes; query parameters are decoded into the properties.
  static Parsed Parse(const std::string& link);

 private:
  std::optional<std::string> _link;
};

}  // namespace vellomar
