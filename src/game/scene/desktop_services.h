#pragma once

namespace vellomar {

struct Options;
class Scene;

// Puts the desktop stand-ins of the phone's outside services in place: the cloud services
// (analytics events to the data folder), local notifications (kept in the data folder, the
// permission from the environment), the store's review, the deep link given with --deeplink and
// the address opener (xdg-open; headless, a record in the data folder).
void InstallDesktopServices(const Options& options);

// The scene object whose components start the cloud services and the deep-link session.
void AddServiceStarters(Scene& scene);

}  // namespace vellomar
