/*
 * DisableSessionBusAutolaunch is run under different environments, checking both its answer and
 * the bus address it leaves behind. It sets the address to "disabled:" only when none is given, or
 * an empty one, and the runtime folder holds no "bus" entry. Each case prepares that folder and
 * two environment variables, which are restored before the next case.
 */
#include "platform/app/session_bus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace vellomar {
namespace {

// Sets or clears an environment variable for the test's length.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : _name(name) {
    // The old value is copied at once, because the pointer from getenv may no longer be valid
    // after setenv or unsetenv. An unset variable stays distinct from an empty one.
    if (const char* old = std::getenv(name)) _old = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (_old) {
      ::setenv(_name, _old->c_str(), 1);
    } else {
      ::unsetenv(_name);
    }
  }
  // A copy would restore the variable a second time, possibly over a newer value.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* _name;
  std::optional<std::string> _old;
};

TEST(SessionBus, OnlyWhereNoBusCanBeFoundIsTheLauncherSearchTurnedOff) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const auto runtime =
      std::filesystem::temp_directory_path() / ("vellomar_bus_" + std::to_string(::getpid()));
  std::filesystem::create_directories(runtime);
  struct Case {
    const char* what;
    std::optional<std::string> address;
    bool busSocket;
    bool disabled;
    // Null means the variable must still be unset afterwards.
    const char* addressAfter;
  };
  const Case cases[] = {
      {"an address given", "unix:path=/run/user/1000/bus", false, false, "unix:path=/run/user/1000/bus"},
      {"the session's bus in the runtime folder", std::nullopt, true, false, nullptr},
      {"no bus anywhere", std::nullopt, false, true, "disabled:"},
      {"an empty address, no bus", std::string(), false, true, "disabled:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is shared by all cases, so an entry left by the one before would count as a bus.
    // An ordinary empty file is enough to be found.
    std::filesystem::remove(runtime / "bus");
    if (c.busSocket) std::ofstream(runtime / "bus") << "";
    const ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", c.address);
    const ScopedVariable folder("XDG_RUNTIME_DIR", runtime.string());
    EXPECT_EQ(DisableSessionBusAutolaunch(), c.disabled);
    const char* after = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (c.addressAfter == nullptr) {
      EXPECT_EQ(after, nullptr);
    } else {
      ASSERT_NE(after, nullptr);
      EXPECT_STREQ(after, c.addressAfter);
    }
  }
  std::filesystem::remove_all(runtime);
}

}  // namespace
}  // namespace vellomar
