#pragma once

namespace vellomar {

class Transform;
class UISettings;
class UIStateAsset;

// The settings popup, shown while `state` is on: the sound switch "BtnAudio" (its "AudioOff"
// face shows while the sound is on), the language buttons "BtnLangEN", "BtnLangPT" and
// "BtnLangES" (the current one lit and not pressable), "BtnRateUs", "BtnShare", "BtnSocial" and
// the close button "BtnCloseSettings". Built inactive under `parent`.
UISettings& BuildSettingsScreen(Transform& parent, const UIStateAsset& state);

}  // namespace vellomar
