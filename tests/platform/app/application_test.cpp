#include "platform/app/application.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/log.h"
#include "platform/app/startup_clock.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace vellomar {
namespace {

// Counts the frames it sees and asks the loop to quit at a given one.
class QuitAt final : public Cloneable<QuitAt> {
 public:
  QuitAt(FrameLoop& loop, int frame) : _loop(&loop), _frame(frame) {}
  void Update() override {
    if (++updates == _frame) _loop->Quit();
  }
  int updates = 0;

 private:
  FrameLoop* _loop;
  int _frame;
};

class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() { Time::Reset(); }
  ~ApplicationTest() override { std::filesystem::remove_all(_folder); }

  Options Headless(int frames) {
    Options options;
    options.headless = true;
    options.frames = frames;
    options.width = 180;
    options.height = 320;
    return options;
  }

  LogCapture _capture;
  const std::filesystem::path _folder =
      std::filesystem::temp_directory_path() / ("vellomar_app_" + std::to_string(::getpid()));
};

TEST_F(ApplicationTest, QuitEndsTheRunAfterTheFrameAndStillWritesTheScreenshot) {
  Options options = Headless(100);
  options.screenshot = _folder / "quit.png";
  Application application(options, VELLOMAR_SOURCE_ASSETS);
  ASSERT_TRUE(application.ready());
  auto& quitter = application.scene().CreateObject("quitter").AddComponent<QuitAt>(application.loop(), 7);
  EXPECT_EQ(application.Run(), 0);
  EXPECT_EQ(quitter.updates, 7);
  EXPECT_TRUE(std::filesystem::is_regular_file(*options.screenshot));
}

TEST_F(ApplicationTest, UnwritableScreenshotFailsTheRun) {
  Options options = Headless(2);
  options.screenshot = "/proc/vellomar-no/shot.png";
  Application application(options, VELLOMAR_SOURCE_ASSETS);
  ASSERT_TRUE(application.ready());
  EXPECT_EQ(application.Run(), 1);
  EXPECT_TRUE(_capture.Contains(LogLevel::Error, "shot.png"));
}

TEST_F(ApplicationTest, TheFirstFrameAloneIsLoggedWithTheTimeSinceStart) {
  Application application(Headless(3), VELLOMAR_SOURCE_ASSETS);
  ASSERT_TRUE(application.ready());
  const double before = SecondsSinceStart() * 1000.0;
  EXPECT_EQ(application.Run(), 0);
  const double after = SecondsSinceStart() * 1000.0;
  std::vector<std::string> lines;
  for (const LogLine& line : _capture.Lines())
    if (line.text.find("first frame after") != std::string::npos) lines.push_back(line.text);
  ASSERT_EQ(lines.size(), 1u);
  double milliseconds = -1.0;
  ASSERT_EQ(std::sscanf(lines[0].c_str(), "[Application]: first frame after %lf ms", &milliseconds), 1)
      << lines[0];
  // One decimal printed: the time lies between the run's start and its end.
  EXPECT_GE(milliseconds, before - 0.05);
  EXPECT_LE(milliseconds, after + 0.05);
}

}  // namespace
}  // namespace vellomar
