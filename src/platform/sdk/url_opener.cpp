/*
 * Decides which addresses may be opened and implements the opener that only records them.
 * OpenUrl() checks the address first, then keeps it in memory, then appends it to the file when
 * there is one.
 */
#include "platform/sdk/url_opener.h"

#include <cctype>
#include <fstream>

#include "framework/core/check.h"
#include "framework/core/log.h"

namespace vellomar {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // Only `text` is lowered, so `prefix` must be given in lower case.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsOpenableAddress(std::string_view address) {
  size_t host = 0;
  if (StartsWithNoCase(address, "https://")) {
    host = 8;
  } else if (StartsWithNoCase(address, "http://")) {
    host = 7;
  } else {
    return false;
  }
  if (host >= address.size() || address[host] == '/' || address[host] == '?' || address[host] == '#')
    return false;
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    // Compared unsigned, so bytes of 0x80 and above are refused too.
    if (byte <= 0x20 || byte >= 0x7F) return false;
  }
  return true;
}

// An empty folder leaves _file empty, which turns recording to disk off.
RecordingUrlOpener::RecordingUrlOpener(const std::filesystem::path& dataDirectory)
    : _file(dataDirectory.empty() ? std::filesystem::path() : dataDirectory / kFileName) {}

bool RecordingUrlOpener::OpenUrl(std::string_view address) {
  VM_WARN_FAIL_COND_V_MSG(!IsOpenableAddress(address), false,
                          "An address that is not a plain http or https address was not opened.");
  // Kept before the file is written, so opened() holds it even when that write fails.
  _opened.emplace_back(address);
  if (!_file.empty()) {
    std::ofstream out(_file, std::ios::app);
    out << address << '\n';
    VM_FAIL_COND_V_MSG(!out, false, "Could not record an opened address in " + _file.string());
  }
  Log::Info("An address was recorded instead of opened in this run.");
  return true;
}

}  // namespace vellomar
