#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vellomar {

struct DeepLinkContent;
struct DeepLinkProperties;

// Starts the deep-link session when its scene starts and logs what the link carried: an error
// line with the error text, or an information line with the content and link properties as
// JSON. The game does nothing else with a link; its text is never opened, run or used as a path.
class DeepLinkInitializer : public Cloneable<DeepLinkInitializer> {
 public:
  void Start() override;

  // What the session callback heard, the line it logged (empty until it ran).
  const std::string& reported() const { return _reported; }

 private:
  void OnSession(const DeepLinkContent& content, const DeepLinkProperties& properties,
                 const std::string& error);

  std::string _reported;
};

}  // namespace vellomar
