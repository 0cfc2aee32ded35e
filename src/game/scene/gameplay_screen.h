#pragma once

namespace vellomar {

class Transform;
class UIGameplay;

// The gameplay screen over the play area, shown with the UI state Game: the drag area covering
// the screen, a top bar (pause and resume, stage, lives, the shop button) and the stock
// power-up buttons in the bottom corners. "PowerUpAdSlot" is the place of the rewarded
// power-up offer; whoever puts the offer there sets UIGameplay::GetPowerUpAdButton before the
// screen first shows (its press is connected when the screen wakes).
UIGameplay& BuildGameplayScreen(Transform& parent);

}  // namespace vellomar
