/*
 * Turns a run into lines of text: the constructor writes the header, Note adds an input stamped
 * with the frames since recording began, and Finish adds the end line. Time steps are held back
 * while they repeat, and FlushSteps writes them before the next input or the end, so the lines
 * keep the order of events. Window events pass through FromEvent and script commands through
 * kNotInputs before they reach Note. Once Finish has run, nothing more is written.
 */
#include "platform/app/input_recorder.h"

#include <SDL.h>

#include <array>
#include <string_view>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/app/application.h"
#include "platform/app/controller_input.h"
#include "platform/app/script_command.h"
#include "platform/scene/scene.h"
#include "platform/time/random.h"
#include "platform/time/time.h"

namespace vellomar {

namespace {

// Built-in commands that only pass time or look at the game: the replay runs the frames itself,
// and looking changes nothing.
constexpr std::array<std::string_view, 6> kNotInputs{"frames",     "seconds", "expect",
                                                     "screenshot", "echo",    "dump"};

// None means the event is left out of the replay.
std::optional<ReplayInput> FromEvent(const SDL_Event& event) {
  ReplayInput input;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // As the UI hears the mouse: the left button, without the copies of touches.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return std::nullopt;
      input.kind = event.type == SDL_MOUSEBUTTONDOWN ? ReplayInputKind::MouseDown : ReplayInputKind::MouseUp;
      input.x = static_cast<float>(event.button.x);
      input.y = static_cast<float>(event.button.y);
      return input;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      input.kind = ReplayInputKind::MouseMove;
      input.x = static_cast<float>(event.motion.x);
      input.y = static_cast<float>(event.motion.y);
      return input;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      input.kind = event.type == SDL_FINGERDOWN     ? ReplayInputKind::FingerDown
                   : event.type == SDL_FINGERMOTION ? ReplayInputKind::FingerMove
                                                    : ReplayInputKind::FingerUp;
      // SDL gives finger positions as fractions of the window, unlike the mouse positions above,
      // so the two kinds of x and y are not interchangeable.
      input.id = event.tfinger.fingerId;
      input.x = event.tfinger.x;
      input.y = event.tfinger.y;
      return input;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      input.kind = event.type == SDL_KEYDOWN ? ReplayInputKind::KeyDown : ReplayInputKind::KeyUp;
      input.code = event.key.keysym.sym;
      input.modifiers = event.key.keysym.mod;
      input.repeat = event.key.repeat != 0;
      return input;
    case SDL_QUIT:
      input.kind = ReplayInputKind::Quit;
      return input;
    case SDL_WINDOWEVENT:
      input.kind = ReplayInputKind::Window;
      // The change travels in code. Window events without a case here, such as a move, are dropped
      // along with the half-filled input.
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          input.code = static_cast<int32_t>(ReplayWindowChange::Focus);
          return input;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          input.code = static_cast<int32_t>(ReplayWindowChange::Blur);
          return input;
        case SDL_WINDOWEVENT_MINIMIZED:
          input.code = static_cast<int32_t>(ReplayWindowChange::Minimise);
          return input;
        case SDL_WINDOWEVENT_RESTORED:
          input.code = static_cast<int32_t>(ReplayWindowChange::Restore);
          return input;
        case SDL_WINDOWEVENT_CLOSE:
          input.code = static_cast<int32_t>(ReplayWindowChange::Close);
          return input;
        default:
          return std::nullopt;
      }
    default:
      // Controllers are taken where their buttons reach the game (ControllerInput).
      return std::nullopt;
  }
}

}  // namespace

InputRecorder* InputRecorder::Install(Application& application, const std::filesystem::path& file,
                                      std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "the replay " + file.string() + " cannot be written";
    return nullptr;
  }
  // Reached only with an open file, so a failed start adds no system to the scene.
  return &application.scene().AddSystem<InputRecorder>(application, std::move(out), file);
}

// The start time is cut to whole microseconds before the clock gets it, because the header stores
// a microsecond count: 12.3456789 s becomes 12.345678 s both in the run and in the file.
InputRecorder::InputRecorder(Application& application, std::ofstream out, std::filesystem::path file)
    : _out(std::move(out)),
      _file(std::move(file)),
      _controllers(application.scene().GetSystem<ControllerInput>()),
      _clock(std::chrono::floor<std::chrono::microseconds>(Clock::UtcNow() - Clock::advancedBy()),
             Clock::UtcOffset()),
      _firstFrame(Time::frameCount()) {
  const Options& options = application.options();
  // A run without --seed draws from the engine's start state, which is seed 0.
  const uint32_t seed = options.seed.value_or(0);
  // Seeding here, even without --seed, makes the random source begin at the state the header
  // names, whatever was drawn before.
  Random::Seed(seed);
  const auto start = std::chrono::duration_cast<std::chrono::microseconds>(_clock.start().time_since_epoch());
  _out << "vellomar-replay " << ReplayFile::kVersion << "\nseed " << seed << "\nclock " << start.count()
       << ' ' << Clock::UtcOffset().count() << "\n";
  _out << "option --size " << options.width << 'x' << options.height << "\n";
  if (options.level) _out << "option --level " << options.level->world << '-' << options.level->level << "\n";
  // The bot plays from the seed and the recorded steps, so it only has to be there again.
  if (options.autoplay) _out << "option --autoplay\n";
  if (options.everyLevel) _out << "option --every-level\n";
  // The header is read by lines, so a link with a line break would split its option in two, and an
  // empty one would leave the option without a value. Neither is written.
  if (options.deeplink && options.deeplink->find_first_of("\r\n") == std::string::npos &&
      !options.deeplink->empty())
    _out << "option --deeplink " << *options.deeplink << "\n";
  const bool fixed = options.headless || options.script.has_value();
  _out << "steps " << (fixed ? "fixed" : "recorded") << "\n";
  // Comes after the header, so no controller input can land in front of it. The controllers hold a
  // bare pointer, which the destructor withdraws.
  if (_controllers != nullptr) _controllers->SetRecorder(this);
  Log::Info("Recording the run into " + _file.string());
}

// Does not call Finish: a recorder destroyed without it leaves a file that has no end line.
InputRecorder::~InputRecorder() {
  if (_controllers != nullptr) _controllers->SetRecorder(nullptr);
}

// Counted from the recorder's creation, not the program's start: recording from frame 3, frame 10
// is 7.
int64_t InputRecorder::FramesSoFar() const { return Time::frameCount() - _firstFrame; }

// Pending steps go out first. Three equal steps followed by a key give one step line with the
// count 3, then the key's line.
void InputRecorder::Note(ReplayInput input) {
  if (_finished) return;
  FlushSteps();
  _out << '@' << FramesSoFar() << ' ' << FormatReplayInput(input) << "\n";
}

void InputRecorder::NoteWindowEvent(const SDL_Event& event) {
  if (auto input = FromEvent(event)) Note(std::move(*input));
}

void InputRecorder::NoteCommand(const ScriptCommand& command) {
  for (const std::string_view name : kNotInputs)
    if (command.name() == name) return;
  ReplayInput input;
  input.kind = ReplayInputKind::Script;
  // The whole text is kept, arguments included, while the filter above looks at the name alone.
  input.text = command.text;
  Note(std::move(input));
}

void InputRecorder::NoteStep(float seconds) {
  if (_finished) return;
  // Compared exactly, since even a tiny difference in a step would change the replayed run. A
  // different step closes the old group and opens a new one.
  if (_step && *_step == seconds) {
    ++_stepCount;
    return;
  }
  FlushSteps();
  _step = seconds;
  _stepCount = 1;
}

// A count of 1 is left off the line. Resetting _step is what makes the next NoteStep start a new
// group with its count at 1, even for the same value, so an input between two equal steps keeps
// its place.
void InputRecorder::FlushSteps() {
  if (!_step) return;
  _out << "step " << FormatReplayFloat(*_step);
  if (_stepCount > 1) _out << ' ' << _stepCount;
  _out << "\n";
  _step.reset();
}

bool InputRecorder::Finish() {
  if (_finished) return true;
  FlushSteps();
  _out << "end " << FramesSoFar() << "\n";
  // Closing comes before the check because buffered text may fail to reach the disk only now. The
  // stream also remembers earlier failed writes, so this one check covers the whole recording.
  _out.close();
  _finished = true;
  VM_FAIL_COND_V_MSG(_out.fail(), false, "The replay " + _file.string() + " could not be written whole");
  return true;
}

}  // namespace vellomar
