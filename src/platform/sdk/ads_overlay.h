#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class Button;
class DesktopAdsSdk;
class GameObject;
class Text;

// The desktop advertisement on screen: a panel over the whole canvas reading "Rewarded video",
// with a countdown and a close button. Put it on an object under the canvas, last so it is
// drawn on top; it advances the SDK in real time every frame. The panel and its button are
// children of this object and go with it.
class AdsOverlay : public Cloneable<AdsOverlay> {
 public:
  explicit AdsOverlay(DesktopAdsSdk& sdk) : _sdk(&sdk) {}
  AdsOverlay(const AdsOverlay& other) : Cloneable(other), _sdk(other._sdk) {}

  void Awake() override;
  void Update() override;

  GameObject* panel() const { return _panel; }
  Button* closeButton() const { return _close; }
  Text* countdown() const { return _countdown; }

 private:
  void OnClose();

  DesktopAdsSdk* _sdk;
  GameObject* _panel = nullptr;
  Text* _countdown = nullptr;
  Button* _close = nullptr;
};

}  // namespace vellomar
