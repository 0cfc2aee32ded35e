#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/service_provider.h"
#include "framework/core/signal.h"
#include "framework/scene/routine.h"

namespace vellomar {

class EventService;
class InAppReviewSdk;
class ReviewInfo;
class UIStateService;

// The rating prompt and the store's review flow: the prompt opens on every fifth visit of the
// main menu within a run until the player is recorded as having rated; the review flow is
// prepared at start-up and launched at most once per run.
class RateService final : public IService {
 public:
  static constexpr const char* kHasReviewedKey = "ingame-rate-us";
  static constexpr int32_t kSignalsPerPrompt = 5;

  // Raised with the rating when one is recorded.
  Signal<int> OnRated;
  // Main-menu visits counted in this run.
  int32_t numberOfSignals = 0;

  // True exactly when the store holds 1 under "ingame-rate-us".
  bool HasReviewed() const;
  void SetHasReviewed(bool reviewed);

  // Starts preparing the review flow and returns at once.
  void Preprocess() override;
  void Postprocess() override;

  // Each activation of the main menu.
  void SignalRateUs();
  // The rate buttons: launches the prepared review flow, once per run.
  void RateInStore();
  // Records a rating; launching the review flow records none.
  void Rate(int rate);

  bool HasPreparedFlow() const { return _playReviewInfo != nullptr; }

 private:
  Routine Initialize();
  Routine RateAndroid();

  EventService* _eventService = nullptr;
  UIStateService* _uiStateService = nullptr;
  InAppReviewSdk* _reviewManager = nullptr;
  std::shared_ptr<const ReviewInfo> _playReviewInfo;
  bool _launching = false;
  RoutineHandle _initializing;
  RoutineHandle _rating;
};

}  // namespace vellomar
