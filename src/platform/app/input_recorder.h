#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/app/replay_clock.h"
#include "platform/app/replay_file.h"

union SDL_Event;

namespace vellomar {

class Application;
class ControllerInput;
struct Options;
struct ScriptCommand;

// Writes a replay of the run (`--record FILE`, replay_file.h): the seed, the clock at the start
// and the options that shape the run, then every outside input where it enters — the window's
// events as the application reads them, the controllers' buttons and sticks, every command of
// a script — each with the frame it arrived before, and in a window each frame's time step.
// Lines go out as they happen, so a run that dies leaves a file without its end, which a replay
// refuses. A system of the scene; the clock of the run is ReplayClock while it records.
class InputRecorder {
 public:
  // Starts recording the application's run into `file` (made or replaced); call it after
  // UiInput::Install and before the game's scene is built. None, with `error` set, when the file
  // cannot be written.
  static InputRecorder* Install(Application& application, const std::filesystem::path& file,
                                std::string& error);

  InputRecorder(Application& application, std::ofstream out, std::filesystem::path file);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // A window event as the application reads it; the ones the game does not hear are left out.
  void NoteWindowEvent(const SDL_Event& event);
  // A controller's input (PadDown, PadUp, PadStick).
  void Note(ReplayInput input);
  // A command of a script, unless it only passes time or looks (those replay by themselves).
  void NoteCommand(const ScriptCommand& command);
  // The time step of the frame about to run, in a window.
  void NoteStep(float seconds);
  // Writes the end line; false (and a log line) when the file could not be written whole.
  bool Finish();

 private:
  int64_t FramesSoFar() const;
  void FlushSteps();

  std::ofstream _out;
  std::filesystem::path _file;
  ControllerInput* _controllers = nullptr;
  ReplayClock _clock;
  int64_t _firstFrame = 0;
  std::optional<float> _step;  // the time step being repeated
  int64_t _stepCount = 0;
  bool _finished = false;
};

}  // namespace vellomar
