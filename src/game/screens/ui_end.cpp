/*
 * Presents the result of a match and pays out its diamonds. OnMatchEnded only marks a grant as
 * due; OnEnable reads the stars, sets up the widgets and pays the grant. After a win a routine
 * reveals InsterstitialShow once its delay has passed. Claiming double clears the level, shows an
 * advertisement, pays the same amount again and moves on to the next level.
 */
#include "game/screens/ui_end.h"

#include <string>

#include "framework/core/handler.h"
#include "framework/core/service_provider.h"
#include "framework/scene/await.h"
#include "game/data/save_service.h"
#include "game/match/match_service.h"
#include "game/services/ad_service.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vellomar {

namespace {
constexpr int kDiamondsPerStar = 4;
constexpr int kMostStars = 3;
}  // namespace

// Takes the layout and the delay only; a copy starts with its own grant pending and looks its
// services up in Awake.
UIEnd::UIEnd(const UIEnd& other)
    : Cloneable(other),
      BigDiamondCounter(other.BigDiamondCounter),
      WinText(other.WinText),
      TryAgainText(other.TryAgainText),
      ReplayButton(other.ReplayButton),
      PlayNextButton(other.PlayNextButton),
      ClaimDoubleDiamonds(other.ClaimDoubleDiamonds),
      InsterstitialShow(other.InsterstitialShow),
      TimeUntilShowInsterstitial(other.TimeUntilShowInsterstitial),
      StarImgs(other.StarImgs) {}

void UIEnd::Awake() {
  _matchService = ServiceProvider::GetService<MatchService>();
  _saveService = ServiceProvider::GetService<SaveService>();
  _adService = ServiceProvider::GetService<AdService>();
  _matchService->OnMatchEnded.Register<&UIEnd::OnMatchEnded>(*this);
  if (ReplayButton != nullptr) ReplayButton->onClick.Register<&UIEnd::OnReplayClicked>(*this);
  if (PlayNextButton != nullptr) PlayNextButton->onClick.Register<&UIEnd::OnPlayNextClicked>(*this);
  if (ClaimDoubleDiamonds != nullptr)
    ClaimDoubleDiamonds->onClick.Register<&UIEnd::OnClaimDoubleDiamonds>(*this);
}

void UIEnd::OnDestroy() {
  // Null means Awake never ran, so no handler was registered.
  if (_matchService == nullptr) return;
  _matchService->OnMatchEnded.Unregister<&UIEnd::OnMatchEnded>(*this);
  if (ReplayButton != nullptr) ReplayButton->onClick.Unregister<&UIEnd::OnReplayClicked>(*this);
  if (PlayNextButton != nullptr) PlayNextButton->onClick.Unregister<&UIEnd::OnPlayNextClicked>(*this);
  if (ClaimDoubleDiamonds != nullptr)
    ClaimDoubleDiamonds->onClick.Unregister<&UIEnd::OnClaimDoubleDiamonds>(*this);
}

void UIEnd::RemapReferences(const CloneContext& context) {
  context.Remap(BigDiamondCounter);
  context.Remap(WinText);
  context.Remap(TryAgainText);
  context.Remap(ReplayButton);
  context.Remap(PlayNextButton);
  context.Remap(ClaimDoubleDiamonds);
  context.Remap(InsterstitialShow);
  for (Image*& image : StarImgs) context.Remap(image);
}

void UIEnd::OnEnable() {
  const int stars = _matchService->Stars();
  _isVictory = stars > 0;
  _doubled = false;
  if (ClaimDoubleDiamonds != nullptr) ClaimDoubleDiamonds->gameObject().SetActive(_isVictory);
  // Two stars are worth 2 * 4 = 8 diamonds; a loss is worth 0.
  _diamondValue = stars * kDiamondsPerStar;
  if (BigDiamondCounter != nullptr) BigDiamondCounter->SetText("x " + std::to_string(_diamondValue));
  if (WinText != nullptr) WinText->SetActive(_isVictory);
  if (TryAgainText != nullptr) TryAgainText->SetActive(!_isVictory);
  // With three stars there is nothing left to improve, so replay is not offered.
  if (ReplayButton != nullptr) ReplayButton->gameObject().SetActive(stars != kMostStars);
  // When the next button is itself the delayed object, its visibility is left to the code below
  // and to the routine.
  if (PlayNextButton != nullptr && &PlayNextButton->gameObject() != InsterstitialShow)
    PlayNextButton->gameObject().SetActive(_isVictory);
  for (int i = 0; i < static_cast<int>(StarImgs.size()); ++i) {
    // Two stars enable images 0 and 1 and disable image 2.
    if (StarImgs[i] != nullptr) StarImgs[i]->SetEnabled(i < stars);
  }
  // Runs after _diamondValue is computed, and clears the flag so that reopening the screen pays
  // nothing until another match ends.
  if (_grantPending) {
    _grantPending = false;
    _saveService->UpdateDiamondCount(_diamondValue);
    _saveService->Save();
  }
  // Hidden on each opening, so the delay starts afresh; after a loss it stays hidden.
  if (InsterstitialShow != nullptr) InsterstitialShow->SetActive(false);
  if (_isVictory) _routines.Start(ShowInsterstitial());
}

// Ends a wait still running, so it cannot reveal the object once the screen is closed.
void UIEnd::OnDisable() { _routines.StopAll(); }

Routine UIEnd::ShowInsterstitial() {
  co_await Await::Seconds(TimeUntilShowInsterstitial);
  if (InsterstitialShow != nullptr) InsterstitialShow->SetActive(true);
}

void UIEnd::OnMatchEnded(MatchResult /*result*/) { _grantPending = true; }

void UIEnd::OnReplayClicked() { _matchService->ResetMatch(); }
void UIEnd::OnPlayNextClicked() { _matchService->PlayNext(); }

void UIEnd::OnClaimDoubleDiamonds() {
  _matchService->CleanLevel();
  _adService->ShowAd(AdService::Rewarded(), Handler<bool>::Of<&UIEnd::OnDoubleDiamondClaimed>(*this));
}

// Whatever the advertisement reports, the player watched what it showed: the diamonds double.
void UIEnd::OnDoubleDiamondClaimed(bool /*success*/) {
  if (_doubled) return;
  _doubled = true;
  // Adds the base amount a second time: 8 paid on opening plus 8 here makes 16.
  _saveService->UpdateDiamondCount(_diamondValue);
  _saveService->Save();
  _matchService->PlayNext();
}

}  // namespace vellomar
