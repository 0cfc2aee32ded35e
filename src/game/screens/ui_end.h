#pragma once

#include <vector>

#include "framework/scene/routine.h"
#include "game/data/match_result.h"
#include "platform/scene/component.h"

namespace vellomar {

class AdService;
class Button;
class GameObject;
class Image;
class MatchService;
class SaveService;
class Text;

// The end screen of a won level (and of a lost one, if a flow shows it): stars, the diamonds
// earned (4 a star, granted and saved the moment it opens), replay, next level, and doubling the
// diamonds after a rewarded advertisement.
class UIEnd : public Cloneable<UIEnd> {
 public:
  UIEnd() = default;
  UIEnd(const UIEnd& other);

  Text* BigDiamondCounter = nullptr;
  GameObject* WinText = nullptr;
  GameObject* TryAgainText = nullptr;
  Button* ReplayButton = nullptr;
  Button* PlayNextButton = nullptr;
  Button* ClaimDoubleDiamonds = nullptr;
  GameObject* InsterstitialShow = nullptr;
  float TimeUntilShowInsterstitial = 1.f;
  std::vector<Image*> StarImgs;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

  int diamondValue() const { return _diamondValue; }

 private:
  void OnReplayClicked();
  void OnPlayNextClicked();
  void OnClaimDoubleDiamonds();
  void OnDoubleDiamondClaimed(bool success);
  void OnMatchEnded(MatchResult result);
  Routine ShowInsterstitial();

  MatchService* _matchService = nullptr;
  SaveService* _saveService = nullptr;
  AdService* _adService = nullptr;
  bool _isVictory = false;
  int _diamondValue = 0;
  // One grant per ended match: the screen shown again without a new end (back from another
  // screen) grants nothing more. The first end comes before this screen first wakes.
  bool _grantPending = true;
  // One doubling per opening of the screen, however many advertisements answer.
  bool _doubled = false;
  RoutineRunner _routines;
};

}  // namespace vellomar
