#pragma once

#include "platform/sdk/deep_link_sdk.h"

namespace vellomar {

// A deep-link SDK that keeps the session callback until the test answers it, as a real SDK
// answers some time after the session started.
class ScriptedDeepLinkSdk final : public DeepLinkSdk {
 public:
  void InitSession(SessionCallback callback) override {
    ++Sessions;
    Callback = std::move(callback);
  }
  void Answer(const DeepLinkContent& content, const DeepLinkProperties& properties,
              const std::string& error) {
    if (Callback) Callback(content, properties, error);
  }

  int Sessions = 0;
  SessionCallback Callback;
};

}  // namespace vellomar
