#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/sdk_slot.h"

namespace vellomar {

// Whether `address` may be handed to the system: http or https (any case), a host, and nothing
// but printable ASCII without spaces (encode the rest first).
bool IsOpenableAddress(std::string_view address);

// Asks the system to show an address (the browser, the store). Addresses are build settings or
// made from them, so they never reach the log.
class UrlOpenerSdk {
 public:
  virtual ~UrlOpenerSdk() = default;
  // False when the address is refused (one warning) or the system could not be asked.
  virtual bool OpenUrl(std::string_view address) = 0;
};

// Opens nothing: keeps each accepted address, in order, and with a data folder also appends it
// as one line to opened_addresses.txt there, so a headless run shows what it would have opened.
class RecordingUrlOpener final : public UrlOpenerSdk {
 public:
  static constexpr const char* kFileName = "opened_addresses.txt";

  RecordingUrlOpener() = default;
  explicit RecordingUrlOpener(const std::filesystem::path& dataDirectory);

  bool OpenUrl(std::string_view address) override;

  const std::vector<std::string>& opened() const { return _opened; }
  const std::filesystem::path& file() const { return _file; }

 private:
  std::vector<std::string> _opened;
  std::filesystem::path _file;
};

class UrlOpener : public SdkSlot<UrlOpenerSdk, RecordingUrlOpener> {
 public:
  // The installed opener's answer for `address`.
  static bool Open(std::string_view address) { return Sdk().OpenUrl(address); }
};

}  // namespace vellomar
