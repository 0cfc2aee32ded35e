/*
 * Lets a script act as a game controller and check what the UI has selected. The driver calls Pad,
 * which finds the scene's ControllerInput and either hands over to Stick or presses and releases a
 * named button on it. ExpectSelected reads the EventSystem and changes nothing. Bad arguments and
 * missing systems come back as a failed outcome with a message, before any input is sent.
 */
#include "game/scene/controller_script_commands.h"

#include <optional>
#include <string>

#include "framework/core/parse_number.h"
#include "platform/app/controller_input.h"
#include "platform/app/script_driver.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/event_system.h"

namespace vellomar {

namespace {

constexpr const char* kPadUsage =
    "usage: pad press|hold|release a|b|x|y|back|start|up|down|left|right, or pad stick X Y [FRAMES]";

struct NamedButton {
  const char* name;
  ControllerButton button;
};
constexpr NamedButton kButtons[] = {
    {"a", ControllerButton::A},           {"b", ControllerButton::B},
    {"x", ControllerButton::X},           {"y", ControllerButton::Y},
    {"back", ControllerButton::Back},     {"start", ControllerButton::Start},
    {"up", ControllerButton::DPadUp},     {"down", ControllerButton::DPadDown},
    {"left", ControllerButton::DPadLeft}, {"right", ControllerButton::DPadRight}};

// Names match exactly, in lower case; an unknown one gives nullopt, which Pad turns into the usage
// message.
std::optional<ControllerButton> ButtonNamed(const std::string& name) {
  for (const NamedButton& named : kButtons) {
    if (name == named.name) return named.button;
  }
  return std::nullopt;
}

// The argument count includes the word "stick" itself, so X and Y are arguments 1 and 2, and
// FRAMES, if given, is argument 3.
CommandOutcome Stick(const ScriptCommand& command, ScriptContext& context, ControllerInput& pad) {
  if (command.argumentCount() != 3 && command.argumentCount() != 4) return CommandOutcome::Fail(kPadUsage);
  const auto x = ParseNumber<float>(command.argument(1), -1.f, 1.f);
  const auto y = ParseNumber<float>(command.argument(2), -1.f, 1.f);
  // A FRAMES that is left out becomes 0, a value the parser's range from 1 refuses, so 0 below can
  // only mean "leave the stick there".
  const auto frames = command.argumentCount() == 4 ? ParseNumber<int>(command.argument(3), 1, 1 << 20)
                                                   : std::optional<int>(0);
  if (!x || !y || !frames) return CommandOutcome::Fail(kPadUsage);
  pad.SetStick({*x, *y});
  // Held for FRAMES frames, then back to the centre; without FRAMES it stays where it is.
  if (*frames > 0) {
    // The frames run inside the command, so the stick is centred again before the command returns.
    context.RunFrames(*frames);
    pad.SetStick({});
  }
  return CommandOutcome::Done();
}

CommandOutcome Pad(const ScriptCommand& command, ScriptContext& context) {
  if (command.argumentCount() < 1) return CommandOutcome::Fail(kPadUsage);
  auto* pad = context.scene.GetSystem<ControllerInput>();
  if (pad == nullptr) return CommandOutcome::Fail("the scene has no controller input");
  const std::string& action = command.argument(0);
  if (action == "stick") return Stick(command, context, *pad);
  if (command.argumentCount() != 2) return CommandOutcome::Fail(kPadUsage);
  const auto button = ButtonNamed(command.argument(1));
  if (!button) return CommandOutcome::Fail(kPadUsage);
  if (action == "press") {
    // No frame runs between the two calls, so code that polls for a held button once a frame needs
    // "hold", some frames and "release" instead.
    pad->Press(*button);
    pad->Release(*button);
  } else if (action == "hold") {
    pad->Press(*button);
  } else if (action == "release") {
    pad->Release(*button);
  } else {
    return CommandOutcome::Fail(kPadUsage);
  }
  return CommandOutcome::Done();
}

CommandOutcome ExpectSelected(const ScriptCommand& command, ScriptContext& context) {
  constexpr const char* kUsage = "usage: expect selected NAME_OR_PATH|none";
  if (command.argumentCount() != 2) return CommandOutcome::Fail(kUsage);
  const EventSystem* events = context.scene.GetSystem<EventSystem>();
  if (events == nullptr) return CommandOutcome::Fail("the scene has no event system");
  const GameObject* selected = events->currentSelectedGameObject();
  const std::string& wanted = command.argument(1);
  const GameObject* expected = wanted == "none" ? nullptr : context.scene.Find(wanted, true);
  // A name that is not found is null, just like "none"; without this check a misspelt name would
  // pass whenever nothing is selected.
  if (wanted != "none" && expected == nullptr) return CommandOutcome::Fail("no object '" + wanted + "'");
  // Compares object identity, so a selected child or parent of the wanted object does not count.
  if (selected == expected) return CommandOutcome::Done();
  return CommandOutcome::Fail(selected == nullptr ? std::string("nothing is selected")
                                                  : "'" + selected->name() + "' is selected");
}

}  // namespace

void RegisterControllerScriptCommands(ScriptDriver& driver) {
  driver.RegisterCommand("pad", "pad press|hold|release BUTTON, pad stick X Y [FRAMES]", Pad);
  driver.RegisterExpectation("selected", "expect selected NAME_OR_PATH|none", ExpectSelected);
}

}  // namespace vellomar
