/*
 * Checks how Screen's shared state reacts to new sizes and insets. The fixture resets that state
 * around each test and counts change announcements through a registered handler. Tests compare
 * that count with the stored size and safe area.
 */
#include "platform/ui/screen.h"

#include <gtest/gtest.h>

#include "framework/core/log.h"

namespace vellomar {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Reset();
    Screen::OnChanged().Register(_count);
  }
  void TearDown() override {
    // The handler captures this fixture, so it must leave the shared event before the fixture is
    // destroyed.
    Screen::OnChanged().Unregister(_count);
    Screen::Reset();
  }
  int _changes = 0;

 private:
  Handler<> _count = Handler<>::Lambda([this] { ++_changes; });
};

TEST_F(ScreenTest, ChangesAreAnnouncedOnceAndRepeatsAreNot) {
  Screen::SetSize(1536, 2048);
  Screen::SetSize(1536, 2048);
  EXPECT_EQ(_changes, 1);
  Screen::SetSize(2048, 1536);  // turned to landscape
  EXPECT_EQ(_changes, 2);
  EXPECT_EQ(Screen::width(), 2048);
  Screen::SetSafeAreaInsets({100.f, 50.f});
  Screen::SetSafeAreaInsets({100.f, 50.f});
  EXPECT_EQ(_changes, 3);
}

TEST_F(ScreenTest, SafeAreaIsTheWholeWindowUntilInsetsAreGivenAndFollowsResizes) {
  EXPECT_EQ(Screen::safeArea(), (Rect{0.f, 0.f, 1080.f, 1920.f}));
  Screen::SetSafeAreaInsets({0.1f, 0.f});
  EXPECT_FLOAT_EQ(Screen::safeArea().height, 1920.f * 0.9f);
  // The 0.1 inset acts as a share of the height: 1920 leaves 1728, then 2400 leaves 2160 without
  // setting it again.
  Screen::SetSize(1080, 2400);
  EXPECT_FLOAT_EQ(Screen::safeArea().height, 2400.f * 0.9f);
}

TEST_F(ScreenTest, EmptySizeIsRefusedWithALogLine) {
  LogCapture log;
  Screen::SetSize(0, 1920);
  Screen::SetSize(1080, -5);
  // Both refused calls leave the 1080 by 1920 from Reset whole, even where one dimension was
  // valid.
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_EQ(_changes, 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace vellomar
