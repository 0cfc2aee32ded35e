#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/async_operation.h"
#include "framework/core/signal.h"

namespace vellomar {

// A display language: its code ("pt") and its name as shown to players ("Português").
struct Locale {
  std::string Code;
  std::string Name;
  bool operator==(const Locale&) const = default;
};

// The localisation library as the game sees it: it initialises over frames, offers the
// languages the game is configured with and picks one of them by itself at start-up.
class LocalizationLibrary {
 public:
  virtual ~LocalizationLibrary() = default;

  // Starts initialising on the first call; the operation is done once the library is ready.
  virtual std::shared_ptr<const AsyncOperation> InitializationOperation() = 0;
  virtual bool IsInitialized() const = 0;
  // The languages, in the order of their indices.
  virtual const std::vector<Locale>& AvailableLocales() const = 0;
  // The language in use: the library's own choice once initialised, then the one selected.
  // Null before initialisation.
  virtual const Locale* SelectedLocale() const = 0;
  // An index outside AvailableLocales() changes nothing.
  virtual void SelectLocale(std::size_t index) = 0;
  // The text of `key` in the selected language; the first language's, or the key itself,
  // when that has none.
  virtual std::string GetString(std::string_view key) const = 0;

  // Raised after the selected language changed, so texts on screen can follow.
  Signal<> OnSelectedLocaleChanged;
};

// The library the running program uses. Until one is installed it is the string-table
// library reading assets' strings folder, starting in the language of the environment.
class Localization {
 public:
  static LocalizationLibrary& Library();
  // Replaces the library; the previous one is destroyed. None puts the default back.
  static void Install(std::unique_ptr<LocalizationLibrary> library);
};

}  // namespace vellomar
