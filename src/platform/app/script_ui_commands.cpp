/*
 * Implements the built-in script commands as small handlers that check their arguments, act on the
 * running game and return an outcome. Pointer and key commands go straight to the scene's
 * EventSystem, while the commands that take time advance the game through
 * ScriptContext::RunFrames. Expectations only read the scene and compare. The registration
 * function at the end binds each handler to its name, and pairs such as active and inactive share
 * one handler with a flag.
 */
#include "platform/app/script_ui_commands.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "framework/core/log.h"
#include "framework/core/parse_number.h"
#include "platform/app/script_driver.h"
#include "platform/app/script_output_path.h"
#include "platform/audio/audio_source.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/finger_click.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"

namespace vellomar {
namespace {

std::optional<float> ParseFloat(const std::string& text) { return ParseNumber<float>(text); }

// Zero is a valid count here; a command that needs at least one, such as Drag, checks that itself.
std::optional<int> ParseCount(const std::string& text) {
  return ParseNumber<int>(text, 0, std::numeric_limits<int>::max());
}

CommandOutcome Usage(const char* usage) { return CommandOutcome::Fail(std::string("usage: ") + usage); }

// A point given as fractions of the screen's width and height, from the bottom-left corner.
std::optional<Vec2> ScreenPoint(const std::string& x, const std::string& y) {
  // On a 1280 by 720 screen, 0.5 and 0.25 become the point (640, 180). Nothing is clamped, so
  // fractions outside 0 to 1 give a point off the screen.
  const auto fx = ParseFloat(x);
  const auto fy = ParseFloat(y);
  if (!fx || !fy) return std::nullopt;
  return Vec2{*fx * static_cast<float>(Screen::width()), *fy * static_cast<float>(Screen::height())};
}

// Null when the scene has no event system, so callers test the result before they use it.
EventSystem* Events(ScriptContext& context) { return context.scene.GetSystem<EventSystem>(); }

CommandOutcome Click(const ScriptCommand& command, ScriptContext& context) {
  // ScriptCommand::argument() indexes without a bounds check, so the handlers test the argument
  // count before reading any argument.
  if (command.argumentCount() != 1) return Usage("click NAME_OR_PATH");
  const std::string& path = command.argument(0);
  // The false leaves inactive objects out of the search, unlike the expectations below, which pass
  // true.
  GameObject* target = context.scene.Find(path, false);
  if (target == nullptr) return CommandOutcome::Fail("no active object '" + path + "'");
  if (const auto failure = FingerClick(*target)) return CommandOutcome::Fail(*failure);
  return CommandOutcome::Done();
}

// The EventSystem method is a template parameter, so press, move and release share one body. They
// pass the same pointer id, which lets a press on one line be moved and released by later ones. No
// frame runs here: to hold the pointer down, a script puts `frames N` between `press` and
// `release`.
template <void (EventSystem::*Action)(Vec2, int)>
CommandOutcome PointerAt(const ScriptCommand& command, ScriptContext& context, const char* usage) {
  if (command.argumentCount() != 2) return Usage(usage);
  const auto point = ScreenPoint(command.argument(0), command.argument(1));
  if (!point) return Usage(usage);
  EventSystem* events = Events(context);
  if (events == nullptr) return CommandOutcome::Fail("the scene has no event system");
  (events->*Action)(*point, PointerEventData::kMousePointerId);
  return CommandOutcome::Done();
}

CommandOutcome Drag(const ScriptCommand& command, ScriptContext& context) {
  constexpr const char* kUsage = "drag X1 Y1 X2 Y2 [FRAMES]";
  if (command.argumentCount() != 4 && command.argumentCount() != 5) return Usage(kUsage);
  const auto from = ScreenPoint(command.argument(0), command.argument(1));
  const auto to = ScreenPoint(command.argument(2), command.argument(3));
  // Without the fifth argument the drag takes 10 frames.
  const auto frames = command.argumentCount() == 5 ? ParseCount(command.argument(4)) : std::optional<int>(10);
  // ParseCount lets 0 through, but a drag of 0 frames would go from press to release without a
  // single move.
  if (!from || !to || !frames || *frames < 1) return Usage(kUsage);
  EventSystem* events = Events(context);
  if (events == nullptr) return CommandOutcome::Fail("the scene has no event system");
  events->PointerDown(*from);
  // One step of the way per frame, as a finger moves.
  for (int i = 1; i <= *frames; ++i) {
    // Counting from 1 to frames puts the last move exactly on the end point. With 10 frames from x
    // 0.2 to x 0.8, the first move is at 0.26 and the tenth at 0.8.
    events->PointerMove(Vec2::Lerp(*from, *to, static_cast<float>(i) / static_cast<float>(*frames)));
    context.RunFrames(1);
  }
  // Sent even if the game asked to quit during the loop. RunFrames then runs no more frames, but
  // the press is still paired with a release.
  events->PointerUp(*to);
  return CommandOutcome::Done();
}

// Looks the name up in a small table and calls the event system directly, so the key does not pass
// through UiInput, where a captured keyboard would divert it to the controllers. An unknown name
// gives the usage text.
CommandOutcome Key(const ScriptCommand& command, ScriptContext& context) {
  constexpr const char* kUsage = "key up|down|left|right|tab|shift-tab|enter|space|escape";
  if (command.argumentCount() != 1) return Usage(kUsage);
  EventSystem* events = Events(context);
  if (events == nullptr) return CommandOutcome::Fail("the scene has no event system");
  const std::string& name = command.argument(0);
  struct Named {
    const char* name;
    NavigationKey key;
    bool shift;
  };
  // Tab and shift-tab are the same navigation key told apart by the shift flag, and enter and
  // space both submit.
  constexpr Named kEys[] = {{"up", NavigationKey::Up, false},        {"down", NavigationKey::Down, false},
                            {"left", NavigationKey::Left, false},    {"right", NavigationKey::Right, false},
                            {"tab", NavigationKey::Tab, false},      {"shift-tab", NavigationKey::Tab, true},
                            {"enter", NavigationKey::Submit, false}, {"space", NavigationKey::Submit, false},
                            {"escape", NavigationKey::Cancel, false}};
  for (const Named& key : kEys) {
    if (name == key.name) {
      events->Key(key.key, key.shift);
      return CommandOutcome::Done();
    }
  }
  return Usage(kUsage);
}

CommandOutcome ExpectActive(const ScriptCommand& command, ScriptContext& context, bool active) {
  // The count includes the kind: in `expect active Menu`, argument 0 is "active" and argument 1 is
  // "Menu".
  if (command.argumentCount() != 2)
    return Usage(active ? "expect active NAME_OR_PATH" : "expect inactive NAME_OR_PATH");
  const std::string& path = command.argument(1);
  // The search includes inactive objects, without which `expect inactive` could not find what it
  // is meant to confirm. A missing object fails both forms, so a misspelled name does not pass as
  // inactive.
  const GameObject* object = context.scene.Find(path, true);
  if (object == nullptr) return CommandOutcome::Fail("no object '" + path + "'");
  if (object->activeInHierarchy() == active) return CommandOutcome::Done();
  return CommandOutcome::Fail("'" + path + "' is " + (active ? "inactive" : "active"));
}

CommandOutcome ExpectText(const ScriptCommand& command, ScriptContext& context) {
  if (command.argumentCount() != 3) return Usage("expect text NAME_OR_PATH \"TEXT\"");
  const std::string& path = command.argument(1);
  const GameObject* object = context.scene.Find(path, true);
  if (object == nullptr) return CommandOutcome::Fail("no object '" + path + "'");
  const Text* label = object->GetComponent<Text>();
  if (label == nullptr) return CommandOutcome::Fail("'" + path + "' has no text label");
  // The whole label must match exactly. Expected text containing blanks has to be quoted in the
  // script, or it splits into several words and fails the count check above.
  if (label->text() == command.argument(2)) return CommandOutcome::Done();
  return CommandOutcome::Fail("'" + path + "' shows \"" + label->text() + "\"");
}

CommandOutcome ExpectSound(const ScriptCommand& command, ScriptContext& context, bool playing) {
  if (command.argumentCount() != 2)
    return Usage(playing ? "expect playing NAME_OR_PATH" : "expect silent NAME_OR_PATH");
  const std::string& path = command.argument(1);
  const GameObject* object = context.scene.Find(path, true);
  if (object == nullptr) return CommandOutcome::Fail("no object '" + path + "'");
  const AudioSource* source = object->GetComponent<AudioSource>();
  // An object without an audio source fails `expect silent` too, so silence is confirmed only for
  // something that could play.
  if (source == nullptr) return CommandOutcome::Fail("'" + path + "' has no audio source");
  if (source->isPlaying() == playing) return CommandOutcome::Done();
  return CommandOutcome::Fail("'" + path + "' is " + (playing ? "silent" : "playing"));
}

CommandOutcome Screenshot(const ScriptCommand& command, ScriptContext& context) {
  if (command.argumentCount() != 1) return Usage("screenshot FILE");
  // The name is resolved before the renderer is looked at, so a refused path gives the same
  // failure whether or not the run can draw.
  const ScriptOutputPath file = ResolveScriptOutput(command.argument(0));
  if (file.path.empty()) return CommandOutcome::Fail(file.error);
  if (context.renderSystem == nullptr || context.renderer == nullptr || !context.renderer->Draws()) {
    return CommandOutcome::Fail("this run draws nothing, so it can take no screenshot");
  }
  // Draws the current state now, because in a headless session ordinary frames are not drawn and
  // there would be no up-to-date picture to save.
  context.renderSystem->DrawFrame();
  if (!context.renderer->SaveScreenshot(file.path)) {
    return CommandOutcome::Fail("the screenshot could not be written");
  }
  return CommandOutcome::Done();
}

}  // namespace

void RegisterBuiltInScriptCommands(ScriptDriver& driver) {
  driver.RegisterCommand("frames", "frames N", [](const ScriptCommand& command, ScriptContext& context) {
    // The conditional reads argument 0 only when it is there; a wrong count and an unreadable
    // number both end as an empty optional and give the usage text.
    const auto count = command.argumentCount() == 1 ? ParseCount(command.argument(0)) : std::nullopt;
    if (!count) return Usage("frames N");
    context.RunFrames(*count);
    return CommandOutcome::Done();
  });
  // With a fixed step of 0.02, `seconds 0.05` gives 2.5 steps and runs 3 frames. The small amount
  // subtracted before rounding up absorbs float error, so a quotient of 5.00001 runs 5 frames
  // rather than 6. Zero seconds runs none.
  driver.RegisterCommand("seconds", "seconds S", [](const ScriptCommand& command, ScriptContext& context) {
    const auto seconds = command.argumentCount() == 1 ? ParseFloat(command.argument(0)) : std::nullopt;
    if (!seconds || *seconds < 0.f) return Usage("seconds S");
    // Whole fixed steps, rounding up, so the time asked for has passed.
    const double frames = std::ceil(*seconds / Time::fixedDeltaTime() - 1e-4);
    // Compared while still a double, because converting a value beyond the range of int is
    // undefined behaviour.
    if (frames > std::numeric_limits<int>::max())
      return CommandOutcome::Fail("more seconds than a run can take");
    context.RunFrames(static_cast<int>(frames));
    return CommandOutcome::Done();
  });
  driver.RegisterCommand("click", "click NAME_OR_PATH", Click);
  // The usage text is given twice: the table entry serves UsageOf, and the one passed to PointerAt
  // goes into the failure.
  driver.RegisterCommand("press", "press X Y", [](const ScriptCommand& c, ScriptContext& context) {
    return PointerAt<&EventSystem::PointerDown>(c, context, "press X Y");
  });
  driver.RegisterCommand("move", "move X Y", [](const ScriptCommand& c, ScriptContext& context) {
    return PointerAt<&EventSystem::PointerMove>(c, context, "move X Y");
  });
  driver.RegisterCommand("release", "release X Y", [](const ScriptCommand& c, ScriptContext& context) {
    return PointerAt<&EventSystem::PointerUp>(c, context, "release X Y");
  });
  driver.RegisterCommand("drag", "drag X1 Y1 X2 Y2 [FRAMES]", Drag);
  driver.RegisterCommand("key", "key NAME", Key);
  driver.RegisterCommand("screenshot", "screenshot FILE", Screenshot);
  driver.RegisterCommand("echo", "echo TEXT...", [](const ScriptCommand& command, ScriptContext&) {
    std::string text;
    // Words are joined with single blanks, so quotes and repeated blanks between words in the
    // script line do not show in the log.
    for (int i = 0; i < command.argumentCount(); ++i) text += (i ? " " : "") + command.argument(i);
    Log::Info("Script: " + text);
    return CommandOutcome::Done();
  });
  driver.RegisterCommand("quit", "quit", [](const ScriptCommand& command, ScriptContext& context) {
    if (command.argumentCount() != 0) return Usage("quit");
    // Only raises the flag; RunText sees it once this command returns and reads no further lines,
    // and the result still counts as a success.
    context.quitRequested = true;
    return CommandOutcome::Done();
  });
  // The expectation kinds are kept apart from the commands, so these names are reached only
  // through `expect`. The lambdas fix the flag that tells the two opposite forms apart.
  driver.RegisterExpectation(
      "active", "expect active NAME_OR_PATH",
      [](const ScriptCommand& c, ScriptContext& context) { return ExpectActive(c, context, true); });
  driver.RegisterExpectation(
      "inactive", "expect inactive NAME_OR_PATH",
      [](const ScriptCommand& c, ScriptContext& context) { return ExpectActive(c, context, false); });
  driver.RegisterExpectation("text", "expect text NAME_OR_PATH \"TEXT\"", ExpectText);
  driver.RegisterExpectation(
      "playing", "expect playing NAME_OR_PATH",
      [](const ScriptCommand& c, ScriptContext& context) { return ExpectSound(c, context, true); });
  driver.RegisterExpectation(
      "silent", "expect silent NAME_OR_PATH",
      [](const ScriptCommand& c, ScriptContext& context) { return ExpectSound(c, context, false); });
}

}  // namespace vellomar
