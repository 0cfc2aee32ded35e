#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class Button;
class Scene;
struct DesktopAdsSettings;
class DesktopAdsSdk;
class GameObject;
class Text;
class Transform;

// The desktop advertisement on screen: a panel over the whole canvas reading "Rewarded video",
// with a countdown and a close button. Put it on an object under the canvas, last so it is
// drawn on top; every frame it advances the installed desktop SDK in real time (and does
// nothing while another SDK is installed). The panel and its button are children of this
// object and go with it.
class AdsOverlay : public Cloneable<AdsOverlay> {
 public:
  // Installs a desktop SDK with `settings` and puts its overlay under `canvasRoot`.
  static AdsOverlay& Install(Scene& scene, Transform& canvasRoot, const DesktopAdsSettings& settings);

  void Awake() override;
  void Update() override;

  GameObject* panel() const { return _panel; }
  Button* closeButton() const { return _close; }
  Text* countdown() const { return _countdown; }

 private:
  void OnClose();
  static DesktopAdsSdk* Sdk();

  GameObject* _panel = nullptr;
  Text* _countdown = nullptr;
  Button* _close = nullptr;
};

}  // namespace vellomar
