/*
 * Runs the whole application without a window and checks when it stops and whether it draws. The
 * options decide both: the frame count ends the run, and a screenshot path turns drawing on. The
 * demo scene is built between the ready check and Run, so the run steps a filled world.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/scene/demo_scene.h"
#include "platform/app/application.h"
#include "platform/render/renderer.h"
#include "platform/time/time.h"

namespace vellomar {
namespace {

// The program's shell running the demonstration world headless.
class DemoRunTest : public ::testing::Test {
 protected:
  // The tests compare the global frame count with exact numbers, so frames left from an earlier
  // test would break them.
  DemoRunTest() { Time::Reset(); }
  ~DemoRunTest() override { std::filesystem::remove_all(_folder); }

  static Options Headless(int frames) {
    Options options;
    options.headless = true;
    options.frames = frames;
    options.width = 180;
    options.height = 320;
    return options;
  }

  // The process id keeps test processes running at the same time out of each other's folder. Only
  // the path is formed here.
  const std::filesystem::path _folder =
      std::filesystem::temp_directory_path() / ("vellomar_demo_run_" + std::to_string(::getpid()));
};

TEST_F(DemoRunTest, HeadlessRunStopsAfterItsFramesAndWritesTheScreenshot) {
  Options options = Headless(30);
  // Nothing here creates the shots folder, so the test also shows that the run makes missing
  // parent folders.
  options.screenshot = _folder / "shots" / "demo.png";
  Application application(options, VELLOMAR_SOURCE_ASSETS);
  ASSERT_TRUE(application.ready());
  EXPECT_TRUE(application.renderer().Draws());
  BuildDemoScene(application.scene(), application.atlas());
  EXPECT_EQ(application.Run(), 0);
  EXPECT_EQ(Time::frameCount(), 30);
  EXPECT_TRUE(std::filesystem::is_regular_file(*options.screenshot));
  // The size floor rejects an empty or barely started file.
  EXPECT_GT(std::filesystem::file_size(*options.screenshot), 1000u);
}

TEST_F(DemoRunTest, HeadlessWithoutScreenshotDrawsNothing) {
  Application application(Headless(5), VELLOMAR_SOURCE_ASSETS);
  ASSERT_TRUE(application.ready());
  EXPECT_FALSE(application.renderer().Draws());
  EXPECT_EQ(application.renderer().Width(), 180);
  EXPECT_EQ(application.renderer().Height(), 320);
  BuildDemoScene(application.scene(), application.atlas());
  EXPECT_EQ(application.Run(), 0);
  EXPECT_EQ(Time::frameCount(), 5);
}

}  // namespace
}  // namespace vellomar
