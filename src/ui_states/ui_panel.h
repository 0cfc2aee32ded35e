#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/component.h"
#include "ui_states/ui_state_asset.h"

namespace vellomar {

class EventService;
class GameObject;
class Selectable;
class UIStateService;

// The root of one screen or popup: shown while any of its states is active. It polls the state
// service on one frame in FrameUpdate (from its registration by the canvas, whether or not its
// object is active), so a state change reaches the screen within that many frames.
class UIPanel : public Cloneable<UIPanel> {
 public:
  static inline int32_t FrameUpdate = 10;  // never 0

  UIPanel() = default;
  // A copy takes the settings; it is not registered.
  UIPanel(const UIPanel& other);
  ~UIPanel() override;

  std::vector<UIStateAsset> ActiveStates;
  Selectable* FirstSelected = nullptr;  // gets the UI selection whenever the panel is shown
  bool ShowInstantly = true;
  bool HideInstantly = true;

  // Makes the panel's states known and starts its polling; called by the canvas.
  virtual void Register();
  // Transitions of derived panels; each ends with CompleteShow or CompleteHide.
  virtual void PrepareToShow() {}
  virtual void PrepareToHide() {}

  void CompleteShow();
  void CompleteHide();
  // Clears the UI selection and selects the object (nothing for null).
  void Select(GameObject* object);
  void Select(Selectable* control);
  void ClearSelection();

  // The per-frame poll (on EventService::OnUpdate).
  void UpdatePanel();

  bool initialized() const { return _initialized; }
  bool isChangingState() const { return _isChangingState; }

  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  void ApplyFirstSelected();
  void StopPolling();

  UIStateService* _stateService = nullptr;
  EventService* _eventService = nullptr;
  bool _initialized = false;
  int32_t _frameCount = 0;
  bool _isChangingState = false;
};

}  // namespace vellomar
