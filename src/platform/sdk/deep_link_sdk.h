#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/sdk/sdk_slot.h"

namespace vellomar {

// What a deep link carries: the link itself and where it points.
struct DeepLinkContent {
  std::string CanonicalUrl;  // the whole link as received
  std::string Scheme;        // "vellomar", "https", ...
  std::string Host;          // may be empty
  std::string Path;          // as written, never resolved against anything
  std::string ToJson() const;
};

// How the link was made: its query parameters, decoded.
struct DeepLinkProperties {
  std::map<std::string, std::string> ControlParams;
  std::string ToJson() const;
};

// The deep-link SDK: a session whose callback receives the link that opened the game. The
// callback runs once per session, on the main thread; `error` is empty unless the link could
// not be read, and then the content and properties are empty.
class DeepLinkSdk {
 public:
  using SessionCallback = std::function<void(const DeepLinkContent& content,
                                             const DeepLinkProperties& properties, const std::string& error)>;

  virtual ~DeepLinkSdk() = default;
  virtual void InitSession(SessionCallback callback) = 0;
};

// A session opened without a link: the callback hears empty content and no error.
class NoDeepLinkSdk final : public DeepLinkSdk {
 public:
  void InitSession(SessionCallback callback) override;
};

class DeepLinks : public SdkSlot<DeepLinkSdk, NoDeepLinkSdk> {};

}  // namespace vellomar
