#pragma once

#include "platform/sdk/localization_library.h"

namespace vellomar {

// Runs `Method` of `owner` on every change of language while `follow` was last true: a screen
// that formats its labels calls it from OnEnable (true) and OnDisable (false).
template <auto Method, class T>
void FollowLanguage(T& owner, bool follow) {
  Signal<>& changed = Localization::Library().OnSelectedLocaleChanged;
  if (follow) {
    changed.Register<Method>(owner);
  } else {
    changed.Unregister<Method>(owner);
  }
}

}  // namespace vellomar
