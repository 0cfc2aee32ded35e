/*
 * Connects the events of the advertisement SDK to the placement containers. Preprocess registers
 * the handlers and starts the SDK; when it reports that it is initialized, each listed placement
 * gets a container and a first load. After that, load, display and reward events are passed to the
 * containers, which pick out their own by id, while ShowAd and IsLoaded find a container by its
 * id. Failed loads come back from the containers through QueueLoad.
 */
#include "game/services/ad_service.h"

#include "framework/core/log.h"
#include "framework/scene/event_service.h"
#include "game/services/build_config.h"

namespace vellomar {

void AdService::AutoInit() { ServiceProvider::GetService<AdService>(); }

AdService::~AdService() {
  // The pointer is set in Preprocess, so a service that never got that far has no handlers to
  // remove.
  if (_sdk == nullptr) return;
  // The SDK's events hold handlers bound to this object; one left registered would be called on a
  // destroyed service.
  _sdk->OnSdkInitializedEvent.Unregister<&AdService::OnInitializeAds>(*this);
  _sdk->OnRewardedAdLoadedEvent.Unregister<&AdService::OnRewardedAdLoadedEvent>(*this);
  _sdk->OnRewardedAdLoadFailedEvent.Unregister<&AdService::OnRewardedAdLoadFailedEvent>(*this);
  _sdk->OnRewardedAdHiddenEvent.Unregister<&AdService::OnRewardedAdHiddenEvent>(*this);
  _sdk->OnRewardedAdFailedToDisplayEvent.Unregister<&AdService::OnRewardedAdFailedToDisplayEvent>(*this);
  _sdk->OnRewardedAdReceivedRewardEvent.Unregister<&AdService::OnRewardedAdReceivedRewardEvent>(*this);
}

void AdService::Preprocess() {
  Initialized.Set(false);
  _sdk = &Ads::Sdk();
  _sdk->OnSdkInitializedEvent.Register<&AdService::OnInitializeAds>(*this);
  _sdk->OnRewardedAdLoadedEvent.Register<&AdService::OnRewardedAdLoadedEvent>(*this);
  _sdk->OnRewardedAdLoadFailedEvent.Register<&AdService::OnRewardedAdLoadFailedEvent>(*this);
  _sdk->OnRewardedAdHiddenEvent.Register<&AdService::OnRewardedAdHiddenEvent>(*this);
  _sdk->OnRewardedAdFailedToDisplayEvent.Register<&AdService::OnRewardedAdFailedToDisplayEvent>(*this);
  _sdk->OnRewardedAdReceivedRewardEvent.Register<&AdService::OnRewardedAdReceivedRewardEvent>(*this);
  // Started only after the handlers are registered, so that an event raised during the start is
  // not missed.
  InitializeService();
}

void AdService::InitializeService() {
  Log::Info("AdService initialization started.");
  const BuildConfig* build = BuildConfig::Current();
  if (build == nullptr) return;  // reported by the build settings; the game runs without ads
  // The key is handed over before the SDK starts.
  _sdk->SetSdkKey(build->AdSdkKey);
  _sdk->InitializeSdk();
}

void AdService::OnInitializeAds(AdSdkConfiguration) {
  // The containers exist and their loads are requested before Initialized turns true, so whoever
  // waits for that value can already use ShowAd. A repeated initialization reuses the containers
  // and requests their loads again.
  for (const auto& [id, type] : AllPlacements()) GetOrAddAdPlacement(id, type).LoadPlacement();
  Log::Info("AdService initialized.");
  Initialized.Set(true);
}

// For an id that already has a container the type passed in is ignored. The reference stays valid
// for the life of the service, since no container is ever removed from the map.
AdPlacementContainerListerner& AdService::GetOrAddAdPlacement(const std::string& placementId,
                                                              PlacementType type) {
  auto found = _adPlacements.find(placementId);
  if (found == _adPlacements.end()) {
    found =
        _adPlacements
            .emplace(placementId, std::make_unique<AdPlacementContainerListerner>(placementId, type, *this))
            .first;
  }
  return *found->second;
}

AdPlacementContainerListerner* AdService::GetAdPlacement(const std::string& placementId) {
  const auto found = _adPlacements.find(placementId);
  return found == _adPlacements.end() ? nullptr : found->second.get();
}

// An id without a container counts as not loaded, which covers the time before the SDK is
// initialized.
bool AdService::IsLoaded(const std::string& placementId) const {
  const auto found = _adPlacements.find(placementId);
  return found != _adPlacements.end() && found->second->IsLoaded();
}

void AdService::ShowAd(const std::string& placementId, const Handler<bool>& claimCallback) {
  AdPlacementContainerListerner* container = GetAdPlacement(placementId);
  if (container == nullptr) {
    // Before the SDK is up there is nothing to show: answer at once rather than leave the caller waiting.
    if (claimCallback) claimCallback(false);
    return;
  }
  container->Show(claimCallback);
}

void AdService::OnRewardedAdLoadedEvent(std::string adUnitId, AdInfo) {
  ForEachContainer([&](AdPlacementContainerListerner& c) { c.OnAdPlacementLoaded(adUnitId); });
}

void AdService::OnRewardedAdLoadFailedEvent(std::string adUnitId, AdErrorInfo) {
  ForEachContainer([&](AdPlacementContainerListerner& c) { c.OnAdLoadFailed(adUnitId); });
}

void AdService::OnRewardedAdFailedToDisplayEvent(std::string adUnitId, AdErrorInfo, AdInfo) {
  ForEachContainer([&](AdPlacementContainerListerner& c) { c.OnAdDisplayFailed(adUnitId); });
}

void AdService::OnRewardedAdReceivedRewardEvent(std::string adUnitId, AdReward, AdInfo) {
  ForEachContainer([&](AdPlacementContainerListerner& c) { c.OnAdPlacementRewarded(adUnitId); });
}

void AdService::OnRewardedAdHiddenEvent(std::string, AdInfo) {}

void AdService::QueueLoad(AdPlacementContainerListerner& container, float seconds) {
  EventService* events = ServiceProvider::GetService<EventService>();
  // Without the event service there is no timer, so this retry is dropped.
  if (events == nullptr) return;
  // The service owns its containers and never removes one, so a service that is still alive proves
  // the raw pointer good. The action therefore checks the watch before it touches the container.
  const AliveToken<AdService>::Watch alive = _alive.Watched();
  AdPlacementContainerListerner* target = &container;
  events->QueueDelayedAction(
      [alive, target] {
        if (alive.Lock() != nullptr) target->LoadPlacement();
      },
      seconds);
}

}  // namespace vellomar
