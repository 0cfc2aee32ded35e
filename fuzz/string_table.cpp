// A language's string table (strings/<code>.json) as the localisation library reads it: any
// text gives either every key with its text or the first problem, naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/sdk/localization_string_tables.h"

using namespace vellomar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  StringTableLocalization::Table table;
  const auto error = StringTableLocalization::ParseTable(text, "assets/strings/xx.json", table);
  if (error && error->file != "assets/strings/xx.json") std::abort();
  return 0;
}
