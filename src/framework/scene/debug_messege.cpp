/*
 * Forwards a message to the matching severity of the shared log unless its level is numerically
 * above the current one: under WARNING (1), INFO (2) is dropped.
 */
#include "framework/scene/debug_messege.h"

#include "framework/core/log.h"

namespace vellomar {

void DebugMessege::Log(std::string_view msg, DebugLevel level) {
  if (level > CurrentLogLevel) return;
  switch (level) {
    case DebugLevel::ERROR:
      ::vellomar::Log::Error(msg);
      break;
    case DebugLevel::WARNING:
      ::vellomar::Log::Warning(msg);
      break;
    case DebugLevel::INFO:
      ::vellomar::Log::Info(msg);
      break;
  }
}

}  // namespace vellomar
