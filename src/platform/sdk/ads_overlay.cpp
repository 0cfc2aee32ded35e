/*
 * Shows the desktop advertisement and drives its clock. Install puts the SDK in place and adds the
 * overlay object, Awake builds the panel, and from then on Update ticks the SDK and makes the
 * panel follow its state. Whether an advertisement is on show is held by the SDK alone; the close
 * button just tells it to close. Awake must come before Update, which relies on the _panel and
 * _countdown it sets.
 */
#include "platform/sdk/ads_overlay.h"

#include <cmath>
#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ads_desktop_sdk.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace vellomar {

namespace {

GameObject& Element(Scene& scene, const char* name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax) {
  GameObject& object = scene.CreateObjectWith<RectTransform>(name, &parent);
  auto& rect = static_cast<RectTransform&>(object.transform());
  rect.SetAnchors(anchorMin, anchorMax);
  // Zero size and offset leave the rectangle to the anchors: 0.82 to 0.96 makes Close 14% of its
  // parent's width.
  rect.SetSizeDelta({0.f, 0.f});
  rect.SetAnchoredPosition({0.f, 0.f});
  return object;
}

Text& Label(Scene& scene, const char* name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax,
            std::string text, int size) {
  GameObject& object = Element(scene, name, parent, anchorMin, anchorMax);
  Text& label = object.AddComponent<Text>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetAlignment(TextAnchor::MiddleCenter);
  // Lets a press on the X reach the Close button beneath it.
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace

void AdsOverlay::Awake() {
  Scene& scene = gameObject().scene();
  if (auto* own = dynamic_cast<RectTransform*>(&transform())) {
    own->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    own->SetSizeDelta({0.f, 0.f});
    own->SetAnchoredPosition({0.f, 0.f});
  }
  // A full-canvas panel that also swallows the pointer, so nothing under it is pressed.
  _panel = &Element(scene, "RewardedVideo", transform(), {0.f, 0.f}, {1.f, 1.f});
  _panel->AddComponent<Image>().SetColor({0.05f, 0.05f, 0.1f, 0.92f});
  Label(scene, "Title", _panel->transform(), {0.1f, 0.6f}, {0.9f, 0.7f}, "Rewarded video", 72);
  _countdown = &Label(scene, "Countdown", _panel->transform(), {0.3f, 0.42f}, {0.7f, 0.56f}, "", 120);
  GameObject& close = Element(scene, "Close", _panel->transform(), {0.82f, 0.9f}, {0.96f, 0.97f});
  close.AddComponent<Image>().SetColor({0.85f, 0.85f, 0.9f, 1.f});
  _close = &close.AddComponent<Button>();
  Label(scene, "Label", close.transform(), {0.f, 0.f}, {1.f, 1.f}, "X", 56)
      .SetColor({0.1f, 0.1f, 0.15f, 1.f});
  _close->onClick.Register<&AdsOverlay::OnClose>(*this);
  // Hides only the child, since this object's Update must go on ticking the SDK.
  _panel->SetActive(false);
}

DesktopAdsSdk* AdsOverlay::Sdk() { return dynamic_cast<DesktopAdsSdk*>(&Ads::Sdk()); }

AdsOverlay& AdsOverlay::Install(Scene& scene, Transform& canvasRoot, const DesktopAdsSettings& settings) {
  // Handlers are registered on the SDK object's own signals, so those on a replaced SDK do not
  // carry over.
  Ads::Install(std::make_unique<DesktopAdsSdk>(settings));
  GameObject& object = scene.CreateObjectWith<RectTransform>("AdsOverlay", &canvasRoot);
  return object.AddComponent<AdsOverlay>();
}

void AdsOverlay::Update() {
  DesktopAdsSdk* sdk = Sdk();
  if (sdk != nullptr) sdk->Tick(Time::unscaledDeltaTime());
  // Read after Tick, so the panel goes in the same frame as the countdown ends.
  const bool showing = sdk != nullptr && sdk->IsShowing();
  if (_panel->activeSelf() != showing) _panel->SetActive(showing);
  // Rounded up: 4.2 seconds left reads 5, and the last second reads 1.
  if (showing) _countdown->SetText(std::to_string(static_cast<int>(std::ceil(sdk->SecondsLeft()))));
}

void AdsOverlay::OnClose() {
  if (DesktopAdsSdk* sdk = Sdk()) sdk->Close();
}

}  // namespace vellomar
