#pragma once

#include <optional>
#include <string>

namespace vellomar {

class GameObject;

// Presses and releases at the centre of `target` through its scene's event system, as a
// finger would: whatever lies on top there takes the press. Nothing when the click went to
// the target's click handler; otherwise why it could not (no canvas, not interactable,
// covered by another object), and nothing was pressed.
std::optional<std::string> FingerClick(GameObject& target);

}  // namespace vellomar
