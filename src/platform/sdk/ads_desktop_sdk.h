#pragma once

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

  Settings _settings;
  RandomGenerator _random;
  bool _hasKey = false;
  std::optional<float> _initializing;
  std::vector<Pending> _loads;
  std::vector<std::string> _loaded;
  std::vector<Due> _due;  // events raised on the next Tick
  std::optional<Pending> _showing;
};

}  // namespace vellomar
