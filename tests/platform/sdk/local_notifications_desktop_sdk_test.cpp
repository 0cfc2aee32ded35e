/*
 * Runs the desktop notification SDK against a temporary folder and a clock the test moves by hand.
 * A new SDK object on the same folder plays the part of the next run, so whatever it knows was
 * saved by the one before. The tests follow a notification from being scheduled to being delivered
 * and then forgotten, and cover a broken records file, an unknown channel and the permission
 * request, which counts frames instead of clock time.
 */
#include "platform/sdk/local_notifications_desktop_sdk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "framework/core/log.h"
#include "platform/time/time.h"
#include "support/fake_clock.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

using namespace std::chrono_literals;

NotificationChannel Channel() {
  NotificationChannel channel;
  channel.Id = "nf-channel";
  channel.Name = "default channel";
  channel.Description = "local notifications";
  return channel;
}

class DesktopNotificationsTest : public testing::Test {
 protected:
  LocalNotification DueIn(std::chrono::hours hours) {
    return LocalNotification{"Title", "Text", Clock::LocalNow() + hours};
  }

  // Noon UTC with an offset of minus five hours makes local time 07:00; DueIn builds its fire
  // times from that local time.
  FakeClock _clock{MakeUtcTime(2026, 12, 23, 12, 0, 0), std::chrono::hours{-5}};
  TempDirectory _folder;
  LogCapture _log;
};

TEST_F(DesktopNotificationsTest, ScheduledNotificationsLastFromRunToRunAndReadAsDeliveredOnceDue) {
  int32_t first = 0;
  int32_t second = 0;
  {
    DesktopLocalNotificationsSdk sdk(_folder.path());
    sdk.RegisterNotificationChannel(Channel());
    first = sdk.SendNotification(DueIn(24h), "nf-channel");
    second = sdk.SendNotification(DueIn(48h), "nf-channel");
    EXPECT_NE(first, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(sdk.CheckScheduledNotificationStatus(first), NotificationStatus::Scheduled);
  }
  // 25 hours puts the first notification one hour past its time and leaves the second 23 hours
  // ahead.
  _clock.Advance(25h);
  DesktopLocalNotificationsSdk sdk(_folder.path());
  EXPECT_EQ(sdk.channels().at("nf-channel"), Channel());
  EXPECT_EQ(sdk.CheckScheduledNotificationStatus(first), NotificationStatus::Delivered);
  EXPECT_EQ(sdk.CheckScheduledNotificationStatus(second), NotificationStatus::Scheduled);
  EXPECT_EQ(sdk.CheckScheduledNotificationStatus(12345), NotificationStatus::Unknown);

  // Moving a scheduled one keeps its id; new ids never repeat earlier ones.
  sdk.UpdateScheduledNotification(second, DueIn(72h), "nf-channel");
  // The second notification was sent last, so back() is the one that was moved.
  EXPECT_EQ(sdk.records().back().Notification.FireTime, Clock::LocalNow() + 72h);
  const int32_t third = sdk.SendNotification(DueIn(1h), "nf-channel");
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
  EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

TEST_F(DesktopNotificationsTest, DeliveredNotificationsAreForgottenAfterAMonth) {
  int32_t id = 0;
  {
    DesktopLocalNotificationsSdk sdk(_folder.path());
    sdk.RegisterNotificationChannel(Channel());
    id = sdk.SendNotification(DueIn(1h), "nf-channel");
  }
  // Due after one hour, the notification is 31 days and 23 hours past its time when the folder is
  // opened again.
  _clock.Advance(std::chrono::days{32});
  DesktopLocalNotificationsSdk sdk(_folder.path());
  EXPECT_TRUE(sdk.records().empty());
  EXPECT_EQ(sdk.CheckScheduledNotificationStatus(id), NotificationStatus::Unknown);
}

TEST_F(DesktopNotificationsTest, ABrokenRecordsFileIsKeptAsideAndTheRunStartsEmpty) {
  // The text stops inside the channel list, so it is not valid JSON. The temporary stream closes
  // at the end of the statement, before the SDK reads the file.
  std::ofstream(_folder / "notifications.json") << "{\"nextId\": 3, \"channels\": [";
  DesktopLocalNotificationsSdk sdk(_folder.path());
  EXPECT_TRUE(sdk.records().empty());
  EXPECT_TRUE(_log.Contains(LogLevel::Error, "notifications.json could not be read"));
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(_folder.path()))
    kept += entry.path().filename().string().starts_with("notifications.json.damaged");
  EXPECT_EQ(kept, 1);
  sdk.RegisterNotificationChannel(Channel());
  // Id 1 shows that numbering starts over and that the 3 in the broken file is not picked up.
  EXPECT_EQ(sdk.SendNotification(DueIn(1h), "nf-channel"), 1);
  // The first SDK object is still alive here, so the record must have been written by
  // SendNotification and not on destruction.
  EXPECT_EQ(DesktopLocalNotificationsSdk(_folder.path()).records().size(), 1u);
}

TEST_F(DesktopNotificationsTest, NothingIsScheduledOnAChannelThatWasNeverRegistered) {
  DesktopLocalNotificationsSdk sdk(_folder.path());
  // Zero stands for a notification that was not scheduled.
  EXPECT_EQ(sdk.SendNotification(DueIn(1h), "nf-channel"), 0);
  EXPECT_TRUE(sdk.records().empty());
  EXPECT_TRUE(_log.Contains(LogLevel::Error, "no channel"));
}

TEST_F(DesktopNotificationsTest, ThePermissionAnswersAsConfiguredAfterItsFrames) {
  Time::Reset();
  // The SDK object is a temporary that is gone after this statement, so the request has to keep
  // working without it.
  const auto denied = DesktopLocalNotificationsSdk({}, PermissionStatus::Denied).RequestPermission();
  EXPECT_EQ(denied->Status(), PermissionStatus::Denied);
  const auto pending = DesktopLocalNotificationsSdk({}, PermissionStatus::Allowed, 2).RequestPermission();
  EXPECT_EQ(pending->Status(), PermissionStatus::RequestPending);
  // With two frames to wait, the first one leaves the request pending and the second one settles
  // it.
  Time::BeginFrame(1.f / 60);
  EXPECT_EQ(pending->Status(), PermissionStatus::RequestPending);
  Time::BeginFrame(1.f / 60);
  EXPECT_EQ(pending->Status(), PermissionStatus::Allowed);
  EXPECT_EQ(PermissionStatusName(PermissionStatus::Allowed), "Allowed");
  EXPECT_EQ(PermissionStatusName(PermissionStatus::DeniedAndDontAskAgain), "DeniedAndDontAskAgain");
  Time::Reset();
}

}  // namespace
}  // namespace vellomar
