/*
 * Plays an ad SDK from timers: a request stores what is wanted and how long it takes, and Tick
 * counts the time down and raises the results. A finished load passes from _loads through a Due
 * event into _loaded, where ShowRewardedAd looks before it sets _showing. Outcomes come from the
 * forced queues first and from the seeded generator otherwise. Without regular Ticks no load,
 * countdown or queued failure comes to its end.
 */
#include "platform/sdk/ads_desktop_sdk.h"

#include <algorithm>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/assets/assets.h"

namespace vellomar {

namespace {

// Latencies add up from frame deltas; a remainder below this is rounding, not time left.
constexpr float kDone = 1e-4f;

}  // namespace

DesktopAdsSettings DesktopAdsSettings::FromAssets() {
  DesktopAdsSettings settings;
  if (!Assets::ConfigExists("ads_desktop")) return settings;
  const JsonDocument document = Assets::LoadConfig("ads_desktop");
  const JsonField root = document.Root();
  // Fields are read into a copy, so one bad value discards the whole file instead of leaving a mix
  // of file values and defaults.
  DesktopAdsSettings read = settings;
  read.initializeSeconds = root.FloatOr("InitializeSeconds", settings.initializeSeconds);
  read.loadSeconds = root.FloatOr("LoadSeconds", settings.loadSeconds);
  read.fillRate = root.FloatOr("FillRate", settings.fillRate);
  read.displayFailureRate = root.FloatOr("DisplayFailureRate", settings.displayFailureRate);
  read.videoSeconds = root.FloatOr("VideoSeconds", settings.videoSeconds);
  read.seed = static_cast<uint64_t>(root.IntOr("Seed", 1));
  // The negated range also rejects NaN, and testing Ok first keeps an earlier error from being
  // followed by another.
  if (document.Ok() && !(read.fillRate >= 0.f && read.fillRate <= 1.f))
    root.Member("FillRate").Fail("must lie in 0 to 1");
  if (document.Ok() && !(read.displayFailureRate >= 0.f && read.displayFailureRate <= 1.f)) {
    root.Member("DisplayFailureRate").Fail("must lie in 0 to 1");
  }
  VM_FAIL_COND_V_MSG(!document.Ok(), settings,
                     "Desktop advertisements keep their defaults: " + document.Error()->Text());
  return read;
}

void DesktopAdsSdk::InitializeSdk() {
  VM_WARN_FAIL_COND_MSG(!_hasKey, "DesktopAdsSdk: initialise called without an SDK key; no advertisements.");
  _initializing = _settings.initializeSeconds;
}

void DesktopAdsSdk::LoadRewardedAd(const std::string& adUnitId) {
  // A new request for a unit already loading replaces it, as a mediation SDK does.
  std::erase_if(_loads, [&](const Pending& load) { return load.adUnitId == adUnitId; });
  // An advertisement already held is given up too, so IsLoaded is false until the new load is
  // filled.
  std::erase(_loaded, adUnitId);
  _loads.push_back(Pending{adUnitId, _settings.loadSeconds});
}

bool DesktopAdsSdk::IsLoaded(const std::string& adUnitId) const {
  return std::find(_loaded.begin(), _loaded.end(), adUnitId) != _loaded.end();
}

void DesktopAdsSdk::ShowRewardedAd(const std::string& adUnitId) {
  if (_showing || !IsLoaded(adUnitId)) {
    // Queued rather than raised here, so the caller's own call returns before its failure handler
    // runs.
    _due.push_back(Due{DueEvent::DisplayFailed, adUnitId});
    return;
  }
  // Taken only past the refusal above. The generator is drawn from only without a forced outcome,
  // so forcing one leaves the random sequence where it was.
  const std::optional<AdsOutcome> forced = Take(_nextShows);
  const bool fails =
      forced ? *forced == AdsOutcome::DisplayFailure : _random.Value() < _settings.displayFailureRate;
  if (fails) {
    _due.push_back(Due{DueEvent::DisplayFailed, adUnitId});
    return;
  }
  _showing = Pending{adUnitId, _settings.videoSeconds};
  _closeEarly = forced == AdsOutcome::ClosedEarly;
}

void DesktopAdsSdk::QueueOutcome(AdsOutcome outcome, int count) {
  VM_FAIL_COND_MSG(count < 1, "DesktopAdsSdk: a forced outcome needs a count of at least 1.");
  const bool load = outcome == AdsOutcome::Loaded || outcome == AdsOutcome::Unloaded;
  std::deque<AdsOutcome>& queue = load ? _nextLoads : _nextShows;
  queue.insert(queue.end(), static_cast<size_t>(count), outcome);
}

std::optional<AdsOutcome> DesktopAdsSdk::Take(std::deque<AdsOutcome>& queue) {
  if (queue.empty()) return std::nullopt;
  const AdsOutcome outcome = queue.front();
  queue.pop_front();
  return outcome;
}

void DesktopAdsSdk::Close() {
  if (!_showing) return;
  // The id is copied because reset destroys it, and the state is cleared first so a handler
  // already sees no advertisement on show.
  const std::string id = _showing->adUnitId;
  _showing.reset();
  _closeEarly = false;
  OnRewardedAdHiddenEvent.Invoke(id, AdInfo{id});
}

void DesktopAdsSdk::Tick(float realSeconds) {
  // Swapped out so that whatever handlers queue during this Tick waits in _due for the next one.
  std::vector<Due> due;
  due.swap(_due);
  if (_initializing) {
    *_initializing -= realSeconds;
    if (*_initializing <= kDone) {
      _initializing.reset();
      due.push_back(Due{DueEvent::Initialized, {}});
    }
  }
  for (Pending& load : _loads) load.remaining -= realSeconds;
  for (auto it = _loads.begin(); it != _loads.end();) {
    // With the default 1.5 seconds and steps of 0.5, a load has 1.0, 0.5, then 0 left and
    // completes on the third Tick.
    if (it->remaining > kDone) {
      ++it;
      continue;
    }
    const std::optional<AdsOutcome> forced = Take(_nextLoads);
    const bool filled = forced ? *forced == AdsOutcome::Loaded : _random.Value() < _settings.fillRate;
    due.push_back(Due{filled ? DueEvent::Loaded : DueEvent::LoadFailed, it->adUnitId});
    it = _loads.erase(it);
  }
  // Raised after the loop over _loads, since a handler may call LoadRewardedAd and change that
  // vector.
  for (const Due& event : due) Raise(event);
  // Comes before the countdown, so a forced early close earns no reward.
  if (_showing && _closeEarly) Close();
  if (_showing) {
    _showing->remaining -= realSeconds;
    if (_showing->remaining <= kDone) {
      const std::string id = _showing->adUnitId;
      _showing.reset();
      std::erase(_loaded, id);  // an advertisement is shown once
      OnRewardedAdReceivedRewardEvent.Invoke(id, AdReward{"reward", 1}, AdInfo{id});
      OnRewardedAdHiddenEvent.Invoke(id, AdInfo{id});
    }
  }
}

void DesktopAdsSdk::Raise(const Due& due) {
  switch (due.event) {
    case DueEvent::Initialized:
      OnSdkInitializedEvent.Invoke(AdSdkConfiguration{});
      break;
    case DueEvent::Loaded:
      // Recorded before the event, so a handler can show the advertisement straight away.
      _loaded.push_back(due.adUnitId);
      OnRewardedAdLoadedEvent.Invoke(due.adUnitId, AdInfo{due.adUnitId});
      break;
    case DueEvent::LoadFailed:
      OnRewardedAdLoadFailedEvent.Invoke(due.adUnitId, AdErrorInfo{204, "no fill"});
      break;
    case DueEvent::DisplayFailed:
      OnRewardedAdFailedToDisplayEvent.Invoke(due.adUnitId, AdErrorInfo{-1, "could not display"},
                                              AdInfo{due.adUnitId});
      break;
  }
}

}  // namespace vellomar
