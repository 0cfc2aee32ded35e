#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ads_sdk.h"
#include "platform/time/random.h"

namespace vellomar {

// How the desktop stand-in behaves; config/ads_desktop.json may set any of these fields.
struct DesktopAdsSettings {
  float initializeSeconds = 0.5f;
  float loadSeconds = 1.5f;
  float fillRate = 0.9f;            // chance that a load finds an advertisement
  float displayFailureRate = 0.0f;  // chance that a show fails to display
  float videoSeconds = 5.f;
  uint64_t seed = 1;

  // The defaults overridden by config/ads_desktop.json when it exists; a malformed file is
  // reported and the defaults are kept.
  static DesktopAdsSettings FromAssets();
};

// An outcome forced on the stand-in's next loads (Loaded, Unloaded) or shows (the others),
// instead of the configured chances: what the scripted driver's `ads next` sets.
enum class AdsOutcome { Loaded, Unloaded, Watched, ClosedEarly, DisplayFailure };

// The desktop stand-in for the ad-mediation SDK: initialisation and loads complete after a
// short latency, a load is filled with the configured chance, and a shown advertisement is a
// countdown the player watches (reward, then close) or closes early (close only). Time passes
// through Tick, in real seconds; every event is raised from inside Tick.
class DesktopAdsSdk final : public AdsSdk {
 public:
  using Settings = DesktopAdsSettings;

  DesktopAdsSdk() : DesktopAdsSdk(Settings{}) {}
  explicit DesktopAdsSdk(const Settings& settings) : _settings(settings), _random(settings.seed) {}

  void SetSdkKey(const std::string& key) override { _hasKey = !key.empty(); }
  void InitializeSdk() override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  void ShowRewardedAd(const std::string& adUnitId) override;

  void Tick(float realSeconds);
  // The close button of the overlay: before the countdown ends the reward is not earned.
  void Close();

  bool IsShowing() const { return _showing.has_value(); }
  // Seconds left of the advertisement on show, 0 when none.
  float SecondsLeft() const { return _showing ? _showing->remaining : 0.f; }
  bool IsLoaded(const std::string& adUnitId) const;
  const Settings& settings() const { return _settings; }

  // The next `count` loads to complete (Loaded, Unloaded) or advertisements shown (Watched,
  // ClosedEarly, DisplayFailure) end so, after any queued before. A show refused because nothing
  // is loaded takes none of them. A closed-early advertisement closes on the Tick after it opened.
  void QueueOutcome(AdsOutcome outcome, int count = 1);
  // Forced outcomes not yet used: loads and shows.
  int QueuedLoadOutcomes() const { return static_cast<int>(_nextLoads.size()); }
  int QueuedShowOutcomes() const { return static_cast<int>(_nextShows.size()); }

 private:
  struct Pending {
    std::string adUnitId;
    float remaining;
  };
  enum class DueEvent { Initialized, Loaded, LoadFailed, DisplayFailed };
  struct Due {
    DueEvent event;
    std::string adUnitId;
  };

  void Raise(const Due& due);
  // The forced outcome at the front of `queue`, taken off it; none when it is empty.
  static std::optional<AdsOutcome> Take(std::deque<AdsOutcome>& queue);

  Settings _settings;
  RandomGenerator _random;
  bool _hasKey = false;
  std::optional<float> _initializing;
  std::vector<Pending> _loads;
  std::vector<std::string> _loaded;
  std::vector<Due> _due;  // events raised on the next Tick
  std::optional<Pending> _showing;
  bool _closeEarly = false;  // the advertisement on show closes at the next Tick
  std::deque<AdsOutcome> _nextLoads;
  std::deque<AdsOutcome> _nextShows;
};

}  // namespace vellomar
