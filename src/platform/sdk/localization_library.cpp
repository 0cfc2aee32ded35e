/*
 * Holds the one localization library the program uses, building the string-table library on the
 * first request if none has been installed.
 */
#include "platform/sdk/localization_library.h"

#include "platform/assets/assets.h"
#include "platform/sdk/localization_string_tables.h"

namespace vellomar {

namespace {

std::unique_ptr<LocalizationLibrary>& Installed() {
  static std::unique_ptr<LocalizationLibrary> library;
  return library;
}

}  // namespace

LocalizationLibrary& Localization::Library() {
  std::unique_ptr<LocalizationLibrary>& library = Installed();
  if (!library) {
    library = std::make_unique<StringTableLocalization>(
        Assets::Root() / "strings",
        StringTableLocalization::StartLanguageFromEnvironment(StringTableLocalization::GameLocales()));
  }
  return *library;
}

// References obtained earlier from Library() dangle once this has replaced the library, so callers
// should fetch it again.
void Localization::Install(std::unique_ptr<LocalizationLibrary> library) { Installed() = std::move(library); }

}  // namespace vellomar
