#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/environment.h"
#include "platform/assets/load_error.h"
#include "platform/sdk/localization_library.h"

namespace vellomar {

// The desktop localisation library: one JSON object of key → text per language in
// <folder>/<code>.json; the languages English, Portuguese and Spanish in that order.
// Initialisation completes on the frame after it was asked for, as a real library's
// asynchronous start does.
class StringTableLocalization final : public LocalizationLibrary {
 public:
  using Table = std::map<std::string, std::string, std::less<>>;

  // Reads every language's table; a missing or malformed one is listed in loadErrors() (and
  // logged) and that language falls back to the first one's texts. `startLanguage` is a code
  // of the list; any other starts in the first language.
  StringTableLocalization(const std::filesystem::path& folder, const std::string& startLanguage);

  static const std::vector<Locale>& GameLocales();
  // Reads every language's table in `folder` without keeping it: the first missing or
  // malformed one, or none when all of them load.
  static std::optional<LoadError> CheckTables(const std::filesystem::path& folder);
  // One language's table from the text of its file, named `displayName` in the error: the
  // first problem (not JSON, not an object, a key whose value is not a text), or none.
  static std::optional<LoadError> ParseTable(std::string_view text, const std::string& displayName,
                                             Table& table);
  // The first language of `locales` named by $LANGUAGE (a ':'-separated list), $LC_ALL or
  // $LANG, region and encoding left out ("pt_BR.UTF-8" is "pt"); the first language when none is.
  static std::string StartLanguageFromEnvironment(const std::vector<Locale>& locales,
                                                  const EnvironmentLookup& environment = ReadEnvironment);

  std::shared_ptr<const AsyncOperation> InitializationOperation() override;
  bool IsInitialized() const override;
  const std::vector<Locale>& AvailableLocales() const override { return GameLocales(); }
  const Locale* SelectedLocale() const override;
  void SelectLocale(std::size_t index) override;
  std::string GetString(std::string_view key) const override;

  const std::vector<LoadError>& loadErrors() const { return _loadErrors; }

 private:
  std::vector<Table> _tables;  // by language index
  std::vector<LoadError> _loadErrors;
  std::size_t _selected = 0;
  std::optional<int64_t> _initializationFrame;  // the frame in which initialisation began
};

}  // namespace vellomar
