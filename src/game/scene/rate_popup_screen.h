#pragma once

namespace vellomar {

class Transform;
class UIPreRateUsPopup;
class UIRateUsPopup;
class UIStateAsset;

// The rating prompt, shown while `state` (the rating state the rate service opens) is on: a
// question, "rateButton" that launches the store's review and closes the prompt, "BtnLater"
// and the corner "BtnCloseRatePopup", which only close it. Built inactive under `parent`.
UIPreRateUsPopup& BuildPreRateUsPopup(Transform& parent, const UIStateAsset& state);

// A plain rating popup, shown while `state` is on: "BtnRateUs" launches the store's review and
// closes it, "BtnCloseRateUs" closes it. Built inactive under `parent`.
UIRateUsPopup& BuildRateUsPopup(Transform& parent, const UIStateAsset& state);

}  // namespace vellomar
