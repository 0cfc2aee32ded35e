#pragma once

#include <cstdint>
#include <string>

#include "platform/app/replay_clock.h"
#include "platform/app/replay_file.h"

namespace vellomar {

class Application;
class ScriptDriver;
struct Options;

// Puts a replay's start into the options of the run: its seed, and its level, size and deep link
// in place of the command line's. False, with `error` set, when an option does not read.
bool ApplyReplayOptions(const ReplayFile& replay, Options& options, std::string& error);

// Plays a replay (`--replay FILE`) back against the application's game: each recorded input is
// handed in where it entered (window events to the application, controller buttons to the
// controllers, script commands to the driver) before the frame it came before, and the frames
// step as recorded, to the recorded end. The window's own input is not read, only its close.
class ReplaySession {
 public:
  // Puts the replay's clock in place; make it before the game's scene is built.
  ReplaySession(Application& application, const ReplayFile& replay, std::string fileName);
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  // Runs the replay to its end, then writes --screenshot when asked. The process exit code: 0,
  // or 1 when a recorded command failed or the run went out of step with the recording (both
  // named on stderr).
  int Run(const ScriptDriver& driver);

 private:
  int Fail(const std::string& why) const;
  bool ClosedByUser() const;

  Application& _application;
  const ReplayFile& _replay;
  std::string _fileName;
  ReplayClock _clock;
  int64_t _firstFrame = 0;
};

}  // namespace vellomar
