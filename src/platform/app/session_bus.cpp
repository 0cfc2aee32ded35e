#include "platform/app/session_bus.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vellomar {

bool DisableSessionBusAutolaunch() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && address[0] != '\0') return false;
  // The bus of a desktop session is found here without an address.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] != '\0') {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::path(runtime) / "bus", error)) return false;
  }
  // libdbus's address of "no bus": a connection fails at once instead of autolaunching one.
  return ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1) == 0;
}

}  // namespace vellomar
