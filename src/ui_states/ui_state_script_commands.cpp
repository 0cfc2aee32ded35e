/*
 * Lets a script check or switch UI states by name. Both handlers test their arguments first, then
 * look up the state service, and report bad usage or a missing service as a failed outcome.
 */
#include "ui_states/ui_state_script_commands.h"

#include <string>

#include "platform/app/script_driver.h"
#include "ui_states/ui_state_service.h"

namespace vellomar {
namespace {

constexpr const char* kUsage = "expect state NAME on|off";

// The word `state` counts as argument 0 here, so NAME is argument 1 and on|off argument 2.
CommandOutcome ExpectState(const ScriptCommand& command, ScriptContext&) {
  if (command.argumentCount() != 3) return CommandOutcome::Fail(std::string("usage: ") + kUsage);
  const std::string& name = command.argument(1);
  const std::string& wanted = command.argument(2);
  if (wanted != "on" && wanted != "off") return CommandOutcome::Fail(std::string("usage: ") + kUsage);
  const UIStateService* states = ServiceProvider::GetService<UIStateService>();
  if (states == nullptr) return CommandOutcome::Fail("no UI state service");
  const bool active = states->IsStateActive(UIStateAsset(name));
  // An unknown state reads as inactive, so `off` passes for it, and only a failed `on` can reach
  // the unknown message below.
  if (active == (wanted == "on")) return CommandOutcome::Done();
  if (states->Find(UIStateAsset(name)) == nullptr)
    return CommandOutcome::Fail("UI state '" + name + "' is unknown");
  return CommandOutcome::Fail("UI state '" + name + "' is " + (active ? "on" : "off"));
}

// Unlike in ExpectState, NAME is argument 0. A name the service does not know is added by the call
// rather than reported.
CommandOutcome SetState(const ScriptCommand& command, ScriptContext&) {
  constexpr const char* kUsage = "usage: state NAME on|off";
  if (command.argumentCount() != 2) return CommandOutcome::Fail(kUsage);
  const std::string& wanted = command.argument(1);
  if (wanted != "on" && wanted != "off") return CommandOutcome::Fail(kUsage);
  UIStateService* states = ServiceProvider::GetService<UIStateService>();
  if (states == nullptr) return CommandOutcome::Fail("no UI state service");
  states->SetState(UIStateAsset(command.argument(0)), wanted == "on");
  return CommandOutcome::Done();
}

}  // namespace

void RegisterUIStateScriptCommands(ScriptDriver& driver) {
  driver.RegisterExpectation("state", kUsage, ExpectState);
  driver.RegisterCommand("state", "state NAME on|off", SetState);
}

}  // namespace vellomar
