#pragma once

namespace vellomar {

// Where no desktop session bus can be found (no DBUS_SESSION_BUS_ADDRESS, no
// $XDG_RUNTIME_DIR/bus), tells the bus library there is none. Opening the window then does not
// fork and search the PATH for a bus launcher (SDL asks the session bus to hold the screensaver
// off), which costs the start-up several milliseconds and finds nothing. True when it did.
bool DisableSessionBusAutolaunch();

}  // namespace vellomar
