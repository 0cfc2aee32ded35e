#pragma once

#include "framework/core/property.h"
#include "framework/core/service_provider.h"
#include "framework/scene/routine.h"

namespace vellomar {

class SaveService;
class EventService;

// Chooses the display language among the localisation library's languages: the player's
// stored choice, or on a first run the library's own, which is then stored. The language is
// undefined until the library has initialised, a frame or more after start-up.
class LocalizationService final : public IService {
 public:
  // The index of the current language in the library's list; listeners hear every new one.
  Property<int> OnLocaleSet;

  // Asked for once at start-up so the language is chosen before a screen needs it.
  static void AutoInitialize();

  void Preprocess() override;
  void Postprocess() override;

  // Makes language `index` the library's and announces it; with `shouldSave` also stores it
  // in the save and saves. An index outside the list changes nothing (a warning line).
  void SetLocale(int index, bool shouldSave);

 private:
  Routine Load();
  bool IsAvailable(int index) const;

  SaveService* _saveService = nullptr;
  EventService* _eventService = nullptr;
  RoutineHandle _loading;
};

}  // namespace vellomar
