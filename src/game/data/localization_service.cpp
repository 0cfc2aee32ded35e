/*
 * Restores the player's language at start-up and applies later changes. Preprocess fetches the
 * save and event services and starts Load as a routine, which waits for the library and then picks
 * an index: the stored one, the library's own selection, or a fallback. Each choice goes through
 * SetLocale, which switches the library, tells the listeners and, if asked, writes the save.
 */
#include "game/data/localization_service.h"

#include <string>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "framework/scene/await.h"
#include "framework/scene/event_service.h"
#include "game/data/save_service.h"
#include "platform/sdk/localization_library.h"

namespace vellomar {

void LocalizationService::AutoInitialize() { ServiceProvider::GetService<LocalizationService>(); }

void LocalizationService::Preprocess() {
  _saveService = ServiceProvider::GetService<SaveService>();
  _eventService = ServiceProvider::GetService<EventService>();
  VM_FAIL_COND_MSG(_saveService == nullptr || _eventService == nullptr,
                   "LocalizationService: no save or event service, the language stays the library's.");
  _loading = _eventService->StartRoutine(Load());
}

void LocalizationService::Postprocess() {
  // The routine runs on the event service's object, which may outlive this service by a frame.
  if (_eventService != nullptr && _loading) _eventService->StopRoutine(_loading);
  _loading = {};
}

bool LocalizationService::IsAvailable(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < Localization::Library().AvailableLocales().size();
}

Routine LocalizationService::Load() {
  LocalizationLibrary& library = Localization::Library();
  co_await Await::AsyncOp(library.InitializationOperation());
  // Nothing below waits again, so from here Postprocess has no routine left to stop.
  _loading = {};

  const PlayerGameData& data = _saveService->PlayerData;
  // A stored index the list no longer has (it was shortened) is passed over, so the language
  // is still chosen from the library below.
  if (data.islocalizationset() && IsAvailable(data.localization())) {
    SetLocale(data.localization(), true);
    co_return;
  }
  if (data.islocalizationset()) {
    Log::Warning("LocalizationService: the stored language " + std::to_string(data.localization()) +
                 " is not available; choosing again.");
  }

  const std::vector<Locale>& locales = library.AvailableLocales();
  if (const Locale* selected = library.SelectedLocale()) {
    for (std::size_t index = 0; index < locales.size(); ++index) {
      // The save holds a position but the library hands out a locale, so the list is searched for
      // the equal one.
      if (locales[index] == *selected) {
        Log::Info("LocalizationService preinitialized with " + selected->Name + " = " +
                  std::to_string(index));
        SetLocale(static_cast<int>(index), true);
        co_return;
      }
    }
  }
  // A flagged and valid index has already returned above, so a stored number counts here only
  // while its flag is off. With an empty list even 0 is refused by SetLocale and nothing is saved.
  SetLocale(IsAvailable(data.localization()) ? data.localization() : 0, true);
}

void LocalizationService::SetLocale(int index, bool shouldSave) {
  LocalizationLibrary& library = Localization::Library();
  VM_WARN_FAIL_COND_MSG(!IsAvailable(index),
                        "LocalizationService: language " + std::to_string(index) + " is not among the " +
                            std::to_string(library.AvailableLocales().size()) + " available; it stays " +
                            std::to_string(OnLocaleSet.Value()) + ".");
  // The library switches before the announcement, so a listener that looks up text in response
  // gets the new language.
  library.SelectLocale(static_cast<std::size_t>(index));
  OnLocaleSet.Set(index);
  if (shouldSave && _saveService != nullptr) {
    _saveService->PlayerData.set_islocalizationset(true);
    _saveService->PlayerData.set_localization(index);
    _saveService->Save();
  }
}

}  // namespace vellomar
