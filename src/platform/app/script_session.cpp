/*
 * Plays one script against a ready application and turns the result into a process exit code. The
 * context it builds borrows the scene, loop and renderers, so the application must outlive the
 * run. A failed script returns before the final screenshot is taken, whereas one ended by `quit`
 * still reaches it.
 */
#include "platform/app/script_session.h"

#include <iostream>

#include "platform/app/application.h"
#include "platform/app/input_recorder.h"
#include "platform/app/script_driver.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace vellomar {

int RunScriptedSession(Application& application, const ScriptDriver& driver,
                       const std::filesystem::path& script) {
  if (!application.ready()) return 1;
  // Headless frames are drawn only for screenshots.
  if (application.options().headless) application.renderSystem().SetDrawing(false);
  ScriptContext context{application.scene(), application.loop(), &application.renderSystem(),
                        &application.renderer()};
  context.recorder = application.scene().GetSystem<InputRecorder>();
  const ScriptResult result = driver.RunFile(script, context);
  if (!result.ok) {
    std::cerr << "vellomar: script failed: " << result.failure << "\n";
    return result.exitCode();
  }
  if (const auto& file = application.options().screenshot) {
    // Draws explicitly, since the headless setting above turned off the drawing of ordinary
    // frames.
    application.renderSystem().DrawFrame();
    if (!application.renderer().SaveScreenshot(*file)) return 1;
  }
  return 0;
}

}  // namespace vellomar
