#include <iostream>
#include <string_view>
#include <vector>

#include "framework/core/log.h"
#include "framework/core/service_provider.h"
#include "framework/scene/application_events.h"
#include "game/analytics/game_version.h"
#include "game/scene/game_start.h"
#include "game/scene/play_scene.h"
#include "platform/app/application.h"
#include "platform/app/executable_path.h"
#include "platform/app/input_recorder.h"
#include "platform/app/options.h"
#include "platform/app/replay_session.h"
#include "platform/app/script_driver.h"
#include "platform/app/script_session.h"
#include "platform/app/startup_clock.h"
#include "platform/app/ui_input.h"
#include "platform/assets/assets.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/log_file.h"
#include "platform/storage/storage.h"

int main(int argc, char** argv) {
  using namespace vellomar;
  // Start-up is counted from here (the first frame's log line says how long it took).
  SecondsSinceStart();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const ParsedOptions parsed = ParseOptions(arguments);
  if (!parsed.options) {
    std::cerr << "vellomar: " << parsed.error << "\n" << Usage("vellomar");
    return 2;
  }
  Options options = *parsed.options;
  if (options.help) {
    std::cout << Usage("vellomar");
    return 0;
  }
  if (options.version) {
    std::cout << "vellomar " VELLOMAR_VERSION "\nbundle versions: iOS " << GameVersion::IosBundleVersion
              << ", Android " << GameVersion::AndroidBundleVersion << "\n";
    return 0;
  }
  // A replay brings the seed, level and size it was recorded with; a bad file is a wrong argument.
  std::optional<ReplayFile> replay;
  if (options.replay) {
    ParsedReplay loaded = LoadReplay(*options.replay);
    std::string error = loaded.error;
    if (!loaded.replay || !ApplyReplayOptions(*loaded.replay, options, error)) {
      std::cerr << "vellomar: " << error << "\n";
      return 2;
    }
    replay = std::move(loaded.replay);
  }
  const auto assets = Assets::FindRoot(options.assets, ExecutablePath(argv[0]));
  if (!assets) {
    if (options.assets) {
      std::cerr << "vellomar: assets folder " << options.assets->string()
                << " (from --assets) does not exist\n";
      return 2;
    }
    std::cerr << "vellomar: no assets folder found beside the program (../share/vellomar) nor at "
              << Assets::SourceFolder().string() << "; give one with --assets DIR\n";
    return 1;
  }
  // Every configuration, sprite and sound of the run comes from this folder.
  Assets::SetRoot(*assets);
  // The player's progress lives in the data folder, made when missing.
  const DataDirectoryResult data = PrepareDataDirectory(options.dataDir);
  if (data.path.empty()) {
    std::cerr << "vellomar: " << data.error << "\n";
    return 1;
  }
  // Every line of the run's log goes to vellomar.log there too, for bug reports.
  const LogFile logFile(data.path);

  // The run's log shows each service's creation and its Postprocess at the end.
  ServiceProvider::SetLogsLifecycle(true);
  // The window opens first, so the player sees the game start while the content is read.
  Application application(options, *assets);
  if (!application.ready()) return 1;
  // Broken content stops the game here, with the file and field at fault.
  if (const auto broken = CheckGameContent()) {
    std::cerr << "vellomar: " << broken->Text() << "\n";
    return 1;
  }
  // A level asked for that the game does not have is a mistake on the command line.
  if (const auto refused = CheckStartLevel(options.level)) {
    std::cerr << "vellomar: " << *refused << "\n";
    return 2;
  }
  // Without its store the game would quietly forget everything, so it does not start.
  if (!Storage::InstallDatabase(data.path)) {
    std::cerr << "vellomar: the player's data in " << data.path.string() << " could not be opened\n";
    return 1;
  }
  UiInput::Install(application);
  application.SetFocusHandler(
      [&application](bool focus) { SendApplicationFocus(application.scene(), focus); });
  application.SetPauseHandler(
      [&application](bool pause) { SendApplicationPause(application.scene(), pause); });
  InputRecorder* recorder = nullptr;
  if (options.record) {
    std::string error;
    recorder = InputRecorder::Install(application, *options.record, error);
    if (recorder == nullptr) {
      std::cerr << "vellomar: " << error << "\n";
      return 2;
    }
  }
  std::optional<ReplaySession> replaying;
  if (replay) replaying.emplace(application, *replay, options.replay->string());
  BuildGameScene(application);
  ScriptDriver driver;
  RegisterGameScriptCommands(driver);
  int exitCode = replaying        ? replaying->Run(driver)
                 : options.script ? RunScriptedSession(application, driver, *options.script)
                                  : application.Run();
  if (recorder != nullptr && !recorder->Finish() && exitCode == 0) exitCode = 1;
  // Before the scene's teardown, whose end shuts the services down.
  Log::Info("[Application]: quit");
  SendApplicationQuit(application.scene());
  return exitCode;
}
