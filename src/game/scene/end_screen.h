#pragma once

namespace vellomar {

class Transform;
class UIEnd;

// The end screen of a won level, shown with the UI state End: the headline, three stars, the
// diamonds earned ("x " and the number), "ClaimDoubleDiamonds" (doubled after a rewarded
// advertisement), "ReplayButton" and "PlayNextButton", which comes up a moment after the screen
// so the offer to double is seen first.
UIEnd& BuildEndScreen(Transform& parent);

}  // namespace vellomar
