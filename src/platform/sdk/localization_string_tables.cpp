/*
 * Loads one flat JSON table per game language and serves texts by key from the selected one. Table
 * position, locale index and _selected all refer to the order of GameLocales(), which ties
 * loading, selection and lookup together. Tables are read in the constructor; initialisation reads
 * nothing and only records a frame number, becoming complete on the following frame. Load errors
 * are logged and collected, and lookups then fall back as for any missing key.
 */
#include "platform/sdk/localization_string_tables.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/core/bounded_file.h"
#include "framework/core/log.h"
#include "platform/assets/json_reader.h"
#include "platform/time/time.h"

namespace vellomar {

namespace {

// Done from the frame after `startFrame` on; it needs nothing of the library, so it stays
// valid whatever happens to the library meanwhile.
class NextFrameOperation final : public AsyncOperation {
 public:
  explicit NextFrameOperation(int64_t startFrame) : _startFrame(startFrame) {}
  // Strictly greater: an operation started in frame 10 is not done for the rest of frame 10 and is
  // done from frame 11.
  bool isDone() const override { return Time::frameCount() > _startFrame; }

 private:
  int64_t _startFrame;
};

std::optional<LoadError> ReadTable(const std::filesystem::path& file, const std::string& displayName,
                                   StringTableLocalization::Table& table) {
  const BoundedFileText read = ReadBoundedFile(file, JsonDocument::kMaxFileBytes, "file");
  if (!read.text) {
    // Passing an error code makes a failed existence check count as a missing file instead of
    // throwing.
    std::error_code ignored;
    return LoadError{
        displayName, "",
        std::filesystem::exists(file, ignored) ? read.error : "the file is missing or unreadable"};
  }
  return StringTableLocalization::ParseTable(*read.text, displayName, table);
}

// "pt_BR.UTF-8@euro" → "pt"; lower case.
std::string LanguagePart(std::string_view name) {
  const std::size_t end = name.find_first_of("_.@-");
  std::string language(name.substr(0, end));
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return language;
}

}  // namespace

std::optional<LoadError> StringTableLocalization::ParseTable(std::string_view text,
                                                             const std::string& displayName, Table& table) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return LoadError{displayName, "", "not valid JSON"};
  if (!json.is_object()) return LoadError{displayName, "", "expected an object of key to text"};
  for (const auto& [key, value] : json.items()) {
    // Entries are added as they are read, so on a non-text value the ones before it stay in the
    // table.
    if (!value.is_string()) return LoadError{displayName, key, "expected a text"};
    table.emplace(key, value.get<std::string>());
  }
  return std::nullopt;
}

const std::vector<Locale>& StringTableLocalization::GameLocales() {
  // The first entry is also the fallback language in GetString, so reordering changes both the
  // indices and the fallback. Static storage keeps SelectedLocale's pointers valid after a library
  // is destroyed.
  static const std::vector<Locale> locales = {
      {"en", "English"}, {"pt", "Portugu\xc3\xaas"}, {"es", "Espa\xc3\xb1ol"}};
  return locales;
}

std::optional<LoadError> StringTableLocalization::CheckTables(const std::filesystem::path& folder) {
  for (const Locale& locale : GameLocales()) {
    const std::string fileName = locale.Code + ".json";
    Table table;
    // Stops at the first bad file, unlike the constructor, which goes on to the remaining
    // languages.
    if (auto error = ReadTable(folder / fileName, "assets/strings/" + fileName, table)) return error;
  }
  return std::nullopt;
}

StringTableLocalization::StringTableLocalization(const std::filesystem::path& folder,
                                                 const std::string& startLanguage) {
  const std::vector<Locale>& locales = GameLocales();
  _tables.resize(locales.size());
  for (std::size_t i = 0; i < locales.size(); ++i) {
    const std::string fileName = locales[i].Code + ".json";
    if (auto error = ReadTable(folder / fileName, "assets/strings/" + fileName, _tables[i])) {
      Log::Error(error->Text());
      _loadErrors.push_back(std::move(*error));
    }
    if (locales[i].Code == startLanguage) _selected = i;
  }
}

// Candidates are tried in order: LANGUAGE's entries, then LC_ALL, then LANG. With LANGUAGE
// "fr:pt_BR" and LANG "en_US.UTF-8", "fr" matches nothing and "pt_BR" is cut to "pt", which is
// returned before LANG is tried.
std::string StringTableLocalization::StartLanguageFromEnvironment(const std::vector<Locale>& locales,
                                                                  const EnvironmentLookup& environment) {
  std::vector<std::string> wanted;
  if (const auto list = environment("LANGUAGE")) {
    std::stringstream entries(*list);
    for (std::string entry; std::getline(entries, entry, ':');) wanted.push_back(entry);
  }
  for (const char* variable : {"LC_ALL", "LANG"}) {
    if (const auto value = environment(variable)) wanted.push_back(*value);
  }
  for (const std::string& name : wanted) {
    const std::string language = LanguagePart(name);
    const auto found = std::find_if(locales.begin(), locales.end(),
                                    [&](const Locale& locale) { return locale.Code == language; });
    if (found != locales.end()) return found->Code;
  }
  return locales.empty() ? std::string() : locales.front().Code;
}

std::shared_ptr<const AsyncOperation> StringTableLocalization::InitializationOperation() {
  // Only the first call sets the frame, so later calls get an operation that finishes at the same
  // time or is already done.
  if (!_initializationFrame) _initializationFrame = Time::frameCount();
  return std::make_shared<NextFrameOperation>(*_initializationFrame);
}

bool StringTableLocalization::IsInitialized() const {
  return _initializationFrame && Time::frameCount() > *_initializationFrame;
}

const Locale* StringTableLocalization::SelectedLocale() const {
  return IsInitialized() ? &GameLocales()[_selected] : nullptr;
}

void StringTableLocalization::SelectLocale(std::size_t index) {
  // Leaving early for the current index keeps listeners from being told of a change that did not
  // happen.
  if (index >= GameLocales().size() || index == _selected) return;
  _selected = index;
  OnSelectedLocaleChanged.Invoke();
}

std::string StringTableLocalization::GetString(std::string_view key) const {
  // When the first language is the selected one it is searched twice, which changes nothing.
  for (const std::size_t language : {_selected, std::size_t{0}}) {
    const Table& table = _tables[language];
    if (const auto found = table.find(key); found != table.end()) return found->second;
  }
  return std::string(key);
}

}  // namespace vellomar
