#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class MatchService;
class UIBlockAreaFitter;

// Picks the block panel for the screen's shape when a match loads and lays the level out on it;
// ends the match with gold once no breakable block stands, and asks for the medal by the
// destroyed share when the lives run out.
//
// Expects both panels set by the composer. The chosen panel is activated (and so created) before
// it loads; the other one is cleaned and hidden, so a screen that changed shape between two
// matches never leaves the old panel's blocks in play.
class BlockSystem : public Cloneable<BlockSystem> {
 public:
  // A screen at most 1.5 times as tall as wide takes the 4:3 panel.
  static constexpr float kSquarishHeightPerWidth = 1.5f;

  UIBlockAreaFitter* BlockAreaFitter4x3 = nullptr;
  UIBlockAreaFitter* BlockAreaFitter16x9 = nullptr;

  // The panel for a screen of this size.
  UIBlockAreaFitter* PanelFor(int screenWidth, int screenHeight) const;
  // The panel of the current match; null before the first one.
  UIBlockAreaFitter* blockAreaFitter() const { return _blockAreaFitter; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  void OnMatchLoad();
  void OnMatchFinished();

  MatchService* _matchService = nullptr;
  UIBlockAreaFitter* _blockAreaFitter = nullptr;
};

}  // namespace vellomar
