#include <iostream>
#include <string_view>
#include <vector>

#include "framework/scene/application_events.h"
#include "framework/scene/async_manager.h"
#include "platform/app/application.h"
#include "platform/app/asset_root.h"
#include "platform/app/demo_canvas.h"
#include "platform/app/demo_scene.h"
#include "platform/app/options.h"
#include "platform/app/script_driver.h"
#include "platform/app/script_session.h"
#include "platform/app/ui_input.h"

int main(int argc, char** argv) {
  using namespace vellomar;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const ParsedOptions parsed = ParseOptions(arguments);
  if (!parsed.options) {
    std::cerr << "vellomar: " << parsed.error << "\n" << Usage("vellomar");
    return 2;
  }
  const Options& options = *parsed.options;
  if (options.help) {
    std::cout << Usage("vellomar");
    return 0;
  }
  const AssetRoot assets =
      ResolveAssetRoot(options.assets, ExecutableFolder(argv[0]), VELLOMAR_SOURCE_ASSETS);
  if (!assets.folder) {
    std::cerr << "vellomar: " << assets.error << "\n";
    return options.assets ? 2 : 1;
  }

  Application application(options, *assets.folder);
  if (!application.ready()) return 1;
  UiInput::Install(application);
  // The awaitable waits' manager exists before anything of the first scene.
  AsyncManager::Initialize();
  BuildDemoScene(application.scene(), application.atlas());
  BuildDemoCanvas(application.scene(), application.assetRoot());
  const int exitCode =
      options.script ? RunScriptedSession(application, ScriptDriver(), *options.script) : application.Run();
  // Before the scene's teardown, whose end shuts the services down.
  SendApplicationQuit(application.scene());
  return exitCode;
}
