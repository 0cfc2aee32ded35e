/*
 * Plays a parsed replay against the application. ApplyReplayOptions puts the recorded options in
 * place, the ReplaySession constructor sets the clock, the first frame and the random seed, and
 * Run then alternates between handing in the inputs due at the current frame and stepping one
 * frame. Frames are counted from the session's construction through Time::frameCount, and that
 * count ties the inputs, the time steps and the recorded end together. When the count and the
 * recording disagree, Run reports the run as out of step.
 */
#include "platform/app/replay_session.h"

#include <SDL.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "framework/core/log.h"
#include "platform/app/application.h"
#include "platform/app/controller_input.h"
#include "platform/app/options.h"
#include "platform/app/script_driver.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/time/random.h"
#include "platform/time/time.h"

namespace vellomar {

namespace {

SDL_Event ToEvent(const ReplayInput& input) {
  SDL_Event event{};
  switch (input.kind) {
    case ReplayInputKind::MouseDown:
    case ReplayInputKind::MouseUp:
      event.type = input.kind == ReplayInputKind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      // The recording doesn't say which mouse button it was, so a press or release is played as
      // the left one.
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = static_cast<int32_t>(input.x);
      event.button.y = static_cast<int32_t>(input.y);
      break;
    case ReplayInputKind::MouseMove:
      event.type = SDL_MOUSEMOTION;
      event.motion.x = static_cast<int32_t>(input.x);
      event.motion.y = static_cast<int32_t>(input.y);
      break;
    case ReplayInputKind::FingerDown:
    case ReplayInputKind::FingerMove:
    case ReplayInputKind::FingerUp:
      event.type = input.kind == ReplayInputKind::FingerDown   ? SDL_FINGERDOWN
                   : input.kind == ReplayInputKind::FingerMove ? SDL_FINGERMOTION
                                                               : SDL_FINGERUP;
      event.tfinger.fingerId = input.id;
      event.tfinger.x = input.x;
      event.tfinger.y = input.y;
      break;
    case ReplayInputKind::KeyDown:
    case ReplayInputKind::KeyUp:
      event.type = input.kind == ReplayInputKind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.keysym.sym = input.code;
      event.key.keysym.mod = static_cast<uint16_t>(input.modifiers);
      event.key.repeat = input.repeat ? 1 : 0;
      break;
    case ReplayInputKind::Window: {
      // In the order of ReplayWindowChange, because input.code is the index. Nothing is checked
      // here: ParseInput lets only 0 to 4 through.
      constexpr SDL_WindowEventID kChanges[] = {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
                                                SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                                                SDL_WINDOWEVENT_CLOSE};
      event.type = SDL_WINDOWEVENT;
      event.window.event = static_cast<uint8_t>(kChanges[input.code]);
      break;
    }
    // Run deals with script and controller inputs itself, so of the kinds it passes here only Quit
    // ends up in this case.
    default:
      event.type = SDL_QUIT;
      break;
  }
  return event;
}

}  // namespace

// Parses the recorded words into separate options and copies over just the fields a replay may
// set, so others, such as the screenshot path, stay as the command line gave them. An option the
// replay doesn't name takes ParseOptions' default, not the command line's value. On failure
// `options` is untouched.
bool ApplyReplayOptions(const ReplayFile& replay, Options& options, std::string& error) {
  const std::vector<std::string_view> arguments(replay.options.begin(), replay.options.end());
  const ParsedOptions parsed = ParseOptions(arguments);
  if (!parsed.options) {
    error = "the replay's options do not read: " + parsed.error;
    return false;
  }
  options.seed = replay.seed;
  options.level = parsed.options->level;
  options.width = parsed.options->width;
  options.height = parsed.options->height;
  options.deeplink = parsed.options->deeplink;
  options.autoplay = parsed.options->autoplay;
  options.everyLevel = parsed.options->everyLevel;
  return true;
}

// Keeps a reference to the replay, which must outlive the session. Frames run between construction
// and Run count as frames of the replay, so the two belong together.
ReplaySession::ReplaySession(Application& application, const ReplayFile& replay, std::string fileName)
    : _application(application),
      _replay(replay),
      _fileName(std::move(fileName)),
      _clock(UtcTime(std::chrono::duration_cast<UtcTime::duration>(
                 std::chrono::microseconds(replay.clockStartMicroseconds))),
             std::chrono::seconds(replay.utcOffsetSeconds)),
      _firstFrame(Time::frameCount()) {
  Random::Seed(replay.seed);
}

// Returns the exit code 1 so that Run can report and leave in one statement.
int ReplaySession::Fail(const std::string& why) const {
  Log::Error("Replay failed: " + why);
  std::cerr << "vellomar: replay " << _fileName << " failed: " << why << "\n";
  return 1;
}

bool ReplaySession::ClosedByUser() const {
  if (_application.options().headless) return false;
  bool closed = false;
  SDL_Event event;
  // Goes on after a close has been found, so that the window's other events are taken off the
  // queue and don't reach the game.
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
      closed = true;
  }
  return closed;
}

int ReplaySession::Run(const ScriptDriver& driver) {
  const bool headless = _application.options().headless;
  if (headless) _application.renderSystem().SetDrawing(false);
  FrameLoop& loop = _application.loop();
  ScriptContext context{_application.scene(), loop, &_application.renderSystem(), &_application.renderer()};
  ControllerInput* pads = _application.scene().GetSystem<ControllerInput>();
  const std::vector<ReplayInput>& inputs = _replay.inputs;
  size_t next = 0;
  int64_t now = 0;
  bool ended = false;
  while (!ended) {
    now = Time::frameCount() - _firstFrame;
    // Hands in the inputs due before this frame. A quit stops the loop at once, and the inputs
    // after it are not played.
    for (; next < inputs.size() && inputs[next].frame <= now && !ended; ++next) {
      const ReplayInput& input = inputs[next];
      // Inputs are normally met when the count reaches their frame, so an older one here means the
      // count ran past it and the game can no longer see it at the recorded moment.
      if (input.frame < now)
        return Fail("out of step: an input of frame " + std::to_string(input.frame) + " came at frame " +
                    std::to_string(now));
      switch (input.kind) {
        case ReplayInputKind::Script: {
          const ScriptResult result = driver.RunText(input.text, _fileName, context);
          if (!result.ok)
            return Fail("a recorded command failed at frame " + std::to_string(now) + ": " + result.failure);
          ended = context.quitRequested;
          break;
        }
        case ReplayInputKind::PadDown:
        case ReplayInputKind::PadUp:
        case ReplayInputKind::PadStick: {
          // Tested only when a controller input turns up, so a replay without any can run in a
          // scene that has no controllers.
          if (pads == nullptr) return Fail("the run has no controllers to replay into");
          const auto device = static_cast<int32_t>(input.id);
          const auto button = static_cast<ControllerButton>(input.code);
          if (input.kind == ReplayInputKind::PadDown) {
            pads->Press(button, device);
          } else if (input.kind == ReplayInputKind::PadUp) {
            pads->Release(button, device);
          } else {
            pads->SetStick({input.x, input.y}, device);
          }
          break;
        }
        default:
          // HandleEvent returning false ends the run, just as a quit from a script command does.
          ended = !_application.HandleEvent(ToEvent(input));
          break;
      }
    }
    // Comes after the inputs so that those at the end frame are still played: with "end 1200"
    // frames 0 to 1199 are stepped, then the inputs at 1200 are handed in and the loop stops. It
    // also keeps `now` below the number of recorded steps.
    if (ended || loop.quitRequested() || now >= _replay.frames || ClosedByUser()) break;
    if (_replay.fixedSteps) {
      loop.RunFrames(1);
    } else {
      loop.Frame(_replay.steps[static_cast<size_t>(now)]);
    }
    // A window shows the replay at the pace it was played.
    if (!headless) SDL_Delay(static_cast<uint32_t>(Time::unscaledDeltaTime() * 1000.f));
  }
  // Counted afresh, so frames stepped since the top of the last pass are included. In a headless
  // run, a quit at frame 900 of a recording of 1200 is out of step and returns 1.
  now = Time::frameCount() - _firstFrame;
  if (now != _replay.frames && !ClosedByUser())
    return Fail("out of step: the run ended at frame " + std::to_string(now) + ", the recording at frame " +
                std::to_string(_replay.frames));
  if (const auto& file = _application.options().screenshot) {
    _application.renderSystem().DrawFrame();
    // A failed save gives exit code 1 without going through Fail, so no replay failure is printed
    // for it.
    if (!_application.renderer().SaveScreenshot(*file)) return 1;
  }
  return 0;
}

}  // namespace vellomar
