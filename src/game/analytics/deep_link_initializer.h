#pragma once

#include <string>

#include "framework/core/alive_token.h"
#include "platform/scene/component.h"

namespace vellomar {

struct DeepLinkContent;
struct DeepLinkProperties;

// Starts the deep-link session when its scene starts and logs what the link carried: an error
// line with the error text, or an information line with the content and link properties as
// JSON. The game does nothing else with a link; its text is never opened, run or used as a path.
class DeepLinkInitializer : public Cloneable<DeepLinkInitializer> {
 public:
  DeepLinkInitializer() = default;
  // A copy starts its own session; nothing of the original's is carried over.
  DeepLinkInitializer(const DeepLinkInitializer&) : Cloneable() {}

  void Start() override;

  // What the session callback heard, the line it logged (empty until it ran).
  const std::string& reported() const { return _reported; }

 private:
  void OnSession(const DeepLinkContent& content, const DeepLinkProperties& properties,
                 const std::string& error);

  std::string _reported;
  // An SDK may answer after the scene is gone: the answer then finds no component to report to.
  AliveToken<DeepLinkInitializer> _alive{*this};
};

}  // namespace vellomar
