/*
 * Connects the main menu's visit count, the rating popup and the platform's review flow.
 * Preprocess starts a routine that requests the review info, and a press of the rate button can
 * launch the flow only once that info has arrived. Recording a rating is a separate path that
 * writes the store, and the stored flag then silences the counter. Postprocess stops whichever
 * routine is still held.
 */
#include "game/services/rate_service.h"

#include <string>

#include "framework/core/check.h"
#include "framework/scene/await.h"
#include "framework/scene/event_service.h"
#include "platform/sdk/in_app_review_sdk.h"
#include "platform/storage/storage.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {

bool RateService::HasReviewed() const { return Storage::Store().GetInt(kHasReviewedKey, 0) == 1; }

void RateService::SetHasReviewed(bool reviewed) {
  if (const StoreResult stored = Storage::Store().SetInt(kHasReviewedKey, reviewed ? 1 : 0); !stored)
    Log::Error("RateService: the rating could not be stored: " + stored.error);
}

void RateService::Preprocess() {
  _eventService = ServiceProvider::GetService<EventService>();
  _uiStateService = ServiceProvider::GetService<UIStateService>();
  VM_FAIL_COND_MSG(_eventService == nullptr,
                   "RateService: no event service; the review flow is not prepared.");
  _initializing = _eventService->StartRoutine(Initialize());
}

void RateService::Postprocess() {
  // Without an event service Preprocess started nothing, so nothing needs stopping.
  if (_eventService == nullptr) return;
  if (_initializing) _eventService->StopRoutine(_initializing);
  if (_rating) _eventService->StopRoutine(_rating);
  _initializing = {};
  _rating = {};
}

Routine RateService::Initialize() {
  Log::Info("RateService:Review System Initialized");
  _reviewManager = &InAppReview::Sdk();
  const auto request = _reviewManager->RequestReviewFlow();
  co_await Await::AsyncOp(request);
  // Cleared before the result is checked, so a failed request leaves no stale handle for
  // Postprocess either.
  _initializing = {};
  if (request->result.error != ReviewErrorCode::NoError || request->result.info == nullptr) co_return;
  _playReviewInfo = request->result.info;
  Log::Info("RateService:Review Loaded");
}

void RateService::SignalRateUs() {
  if (HasReviewed()) return;
  ++numberOfSignals;
  // Signals 1 to 4 give remainders 1 to 4 and return; signals 5 and 10 give 0 and open the popup.
  if (numberOfSignals % kSignalsPerPrompt != 0) return;
  VM_FAIL_COND_MSG(_uiStateService == nullptr,
                   "RateService: no UI state service; the rating prompt stays shut.");
  _uiStateService->SetState(UIStates::RatePopup, true);
}

void RateService::RateInStore() {
  // A second press while the first launch is still under way would launch the same flow twice.
  if (_playReviewInfo == nullptr || _launching || _eventService == nullptr) return;
  _rating = _eventService->StartRoutine(RateAndroid());
}

Routine RateService::RateAndroid() {
  if (_playReviewInfo == nullptr) co_return;
  _launching = true;
  const auto launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
  co_await Await::AsyncOp(launch);
  _rating = {};
  _launching = false;
  // Released only after the await, so the info is held throughout the launch. A failed launch uses
  // it up too, and RateInStore then returns early.
  _playReviewInfo.reset();
  if (launch->result != ReviewErrorCode::NoError)
    Log::Error("RateService:" + std::string(ReviewErrorCodeName(launch->result)));
}

void RateService::Rate(int rate) {
  OnRated.Invoke(rate);
  SetHasReviewed(true);
}

}  // namespace vellomar
