/*
 * Checks the scheduling of five local reminders over simulated restarts of the game. The store,
 * the notifications folder and the clock outlive a start, while the services and the platform are
 * rebuilt, so the ids saved by one start are what the next one finds. A start asks for permission
 * and, once it is allowed, sends the reminders or moves those still waiting. The tests compare the
 * stored ids with the platform's records to tell a moved reminder from a new one. The last test
 * calls the rescheduling directly on a scripted platform, one status at a time.
 */
#include "game/services/notifications_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "framework/core/log.h"
#include "framework/scene/framework_world.h"
#include "platform/sdk/local_notifications_desktop_sdk.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage.h"
#include "support/fake_clock.h"
#include "support/scripted_notifications_sdk.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

using namespace std::chrono_literals;

// The store keys under which the notification ids are kept. The order matters: tests pair the
// entries by index with kDays and with the platform's records.
const char* const kReminders[] = {"nf-1", "nf-2", "nf-3", "nf-7", "nf-28"};
// Days from now until each reminder, parallel to kReminders: index 3 pairs "nf-7" with 7.
constexpr int kDays[] = {1, 2, 3, 7, 28};

// Starts of the game over one store and one notifications folder: each start makes the
// services and the desktop platform afresh, as a new run of the program does.
class NotificationsServiceTest : public testing::Test {
 protected:
  // Storage owns the store and the fixture keeps a reference to it, which must not be used after
  // Reset.
  NotificationsServiceTest() : _store(Storage::Install(std::make_unique<MemoryStore>())) {}
  ~NotificationsServiceTest() override {
    // The services go first, so that the platform and the store are both still installed while
    // they shut down.
    ServiceProvider::Shutdown();
    LocalNotifications::Install(nullptr);
    Storage::Reset();
  }

  // The old services are dropped before the new platform is installed, so none of them carries
  // over into the new run. The returned reference belongs to LocalNotifications; treat it as valid
  // only until the next Start. With a framesPending of 0, the two default frames are enough for
  // the permission answer and the scheduling after it.
  DesktopLocalNotificationsSdk& Start(PermissionStatus answer = PermissionStatus::Allowed,
                                      int framesPending = 0, int frames = 2) {
    ServiceProvider::Shutdown();
    auto sdk = std::make_unique<DesktopLocalNotificationsSdk>(_folder.path(), answer, framesPending);
    DesktopLocalNotificationsSdk& platform = *sdk;
    LocalNotifications::Install(std::move(sdk));
    NotificationsService::AutoInitialize();
    _world.loop.RunFrames(frames);
    return platform;
  }

  std::map<std::string, int64_t> StoredIds() const {
    std::map<std::string, int64_t> ids;
    for (const char* name : kReminders) {
      // Names without a stored id are left out, so the size of the map tells how many reminders
      // were saved.
      if (_store.Has(name).value) ids[name] = _store.GetInt(name);
    }
    return ids;
  }

  // Each reminder's fire time, by its stored name.
  std::map<std::string, LocalTime> FireTimes(const DesktopLocalNotificationsSdk& platform) const {
    // Looks records up by the stored ids, so a delivered record whose id has since been replaced
    // is passed over. A stored id without a record gives no entry, which the size check in
    // ExpectDueFromNow catches.
    std::map<std::string, LocalTime> times;
    for (const auto& [name, id] : StoredIds()) {
      for (const auto& record : platform.records()) {
        if (record.Id == id) times[name] = record.Notification.FireTime;
      }
    }
    return times;
  }

  void ExpectDueFromNow(const DesktopLocalNotificationsSdk& platform) {
    const auto times = FireTimes(platform);
    // Stops here if a reminder is missing, since at() would throw in the loop.
    ASSERT_EQ(times.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      // Compared for exact equality, so the clock must not move between the start that scheduled
      // the reminders and this check.
      EXPECT_EQ(times.at(kReminders[i]), Clock::LocalNow() + std::chrono::days{kDays[i]}) << kReminders[i];
    }
  }

  // 20:30 UTC with a two-hour offset is 22:30 local time. A reminder computed in UTC would
  // therefore be off by two hours.
  FakeClock _clock{MakeUtcTime(2026, 12, 23, 20, 30, 0), std::chrono::hours{2}};
  TempDirectory _folder;
  MemoryStore& _store;
  FrameworkWorld _world;
  LogCapture _log;
};

TEST_F(NotificationsServiceTest, FirstStartWithPermissionSendsFiveRemindersAndStoresTheirIds) {
  const DesktopLocalNotificationsSdk& platform = Start();
  EXPECT_TRUE(_log.Contains(LogLevel::Information, "ANP Request Permission"));
  EXPECT_TRUE(_log.Contains(LogLevel::Information, "ANP Request Result Allowed"));

  ASSERT_EQ(platform.channels().count("nf-channel"), 1u);
  const NotificationChannel& channel = platform.channels().at("nf-channel");
  EXPECT_EQ(channel.Name, "default channel");
  EXPECT_EQ(channel.Description, "local notifications");
  EXPECT_EQ(channel.Importance, Importance::Default);
  EXPECT_FALSE(channel.CanBypassDnd || channel.CanShowBadge || channel.EnableLights ||
               channel.EnableVibration);
  EXPECT_TRUE(channel.VibrationPattern.empty());
  EXPECT_EQ(channel.LockScreenVisibility, 0);

  // Checked before the loop below indexes the records.
  ASSERT_EQ(platform.records().size(), 5u);
  const auto ids = StoredIds();
  ASSERT_EQ(ids.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ids.at(kReminders[i]), platform.records()[i].Id);
  for (const auto& record : platform.records()) {
    EXPECT_EQ(record.ChannelId, "nf-channel");
    EXPECT_EQ(record.Notification.Title, "Break the bricks with joy!");
    EXPECT_EQ(record.Notification.Text, "Play right now!");
  }
  // On the local calendar: the clock's zone is two hours ahead of UTC.
  ExpectDueFromNow(platform);
  EXPECT_EQ(ToDateTime(FireTimes(platform).at("nf-1")), (DateTime{2026, 12, 24, 22, 30, 0, 4}));
}

TEST_F(NotificationsServiceTest, AStartAnHourLaterMovesTheFiveAndAddsNone) {
  Start();
  const auto firstIds = StoredIds();
  _clock.Advance(1h);
  const DesktopLocalNotificationsSdk& platform = Start();
  // Same ids and still five records mean the waiting reminders were changed in place; their fire
  // times are now an hour later than after the first start.
  EXPECT_EQ(StoredIds(), firstIds);
  EXPECT_EQ(platform.records().size(), 5u);
  ExpectDueFromNow(platform);
}

TEST_F(NotificationsServiceTest, AStartAfterTheFirstReminderWasDeliveredSendsItAnew) {
  Start();
  const auto firstIds = StoredIds();
  // The first reminder was due after 24 h, so it has been delivered by now, while the second, due
  // after 48 h, is still waiting.
  _clock.Advance(25h);
  const DesktopLocalNotificationsSdk& platform = Start();
  const auto ids = StoredIds();
  EXPECT_NE(ids.at("nf-1"), firstIds.at("nf-1"));
  for (const char* name : {"nf-2", "nf-3", "nf-7", "nf-28"})
    EXPECT_EQ(ids.at(name), firstIds.at(name)) << name;
  EXPECT_EQ(platform.records().size(), 6u);  // the delivered one stays delivered
  // The store keeps 64-bit integers while the platform takes 32-bit ids, hence the cast.
  EXPECT_EQ(platform.CheckScheduledNotificationStatus(static_cast<int32_t>(firstIds.at("nf-1"))),
            NotificationStatus::Delivered);
  ExpectDueFromNow(platform);
}

TEST_F(NotificationsServiceTest, DeniedPermissionSchedulesNothingAndIsAskedAgainAtTheNextStart) {
  const DesktopLocalNotificationsSdk& denied = Start(PermissionStatus::Denied);
  EXPECT_TRUE(_log.Contains(LogLevel::Information, "ANP Request Result Denied"));
  EXPECT_TRUE(denied.channels().empty());
  EXPECT_TRUE(denied.records().empty());
  EXPECT_TRUE(StoredIds().empty());

  // Cleared so that the request line found below must come from the second start.
  _log.Clear();
  const DesktopLocalNotificationsSdk& granted = Start(PermissionStatus::Allowed);
  EXPECT_TRUE(_log.Contains(LogLevel::Information, "ANP Request Permission"));
  EXPECT_EQ(granted.records().size(), 5u);
  EXPECT_EQ(StoredIds().size(), 5u);
}

TEST_F(NotificationsServiceTest, APendingRequestIsWaitedForFrameByFrame) {
  // The answer is held back for 10 frames and only 3 have run, so nothing may be scheduled yet.
  // The 10 further frames below bring the total to 13.
  const DesktopLocalNotificationsSdk& platform = Start(PermissionStatus::Allowed, 10, 3);
  EXPECT_FALSE(_log.Contains("ANP Request Result"));
  EXPECT_TRUE(platform.records().empty());
  _world.loop.RunFrames(10);
  EXPECT_TRUE(_log.Contains(LogLevel::Information, "ANP Request Result Allowed"));
  EXPECT_EQ(platform.records().size(), 5u);
}

TEST_F(NotificationsServiceTest, EachReminderIsMovedSentAnewOrLeftByItsStatus) {
  // storedAfter stays 42 when the old id is kept and becomes 100, the id the scripted platform
  // gives to a send, when the reminder is sent anew.
  struct Case {
    NotificationStatus status;
    const char* call;  // what the game asks of the platform; empty: nothing
    int64_t storedAfter;
  };
  const Case cases[] = {
      {NotificationStatus::Scheduled, "update", 42},
      {NotificationStatus::Delivered, "send", 100},
      {NotificationStatus::Unknown, "send", 100},
      {NotificationStatus::Unavailable, "", 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    // Written again for each case, because a case that sends replaces the stored id.
    ASSERT_TRUE(_store.SetInt("nf-7", 42));
    auto sdk = std::make_unique<ScriptedNotificationsSdk>();
    ScriptedNotificationsSdk& platform = *sdk;
    platform.Statuses[42] = c.status;
    LocalNotifications::Install(std::move(sdk));
    ServiceProvider::Shutdown();
    // Calling the method directly, without AutoInitialize, keeps the other four reminders out of
    // the recorded calls.
    ServiceProvider::GetService<NotificationsService>()->RescheduleLocalNotification("nf-7", 7);
    EXPECT_EQ(platform.StatusQueries, std::vector<int32_t>{42});
    EXPECT_EQ(_store.GetInt("nf-7"), c.storedAfter);
    // With the status unavailable the game can't tell what became of the reminder, so it must
    // neither send nor move it, and it keeps the id.
    if (std::string(c.call).empty()) {
      EXPECT_TRUE(platform.Calls.empty());
      continue;
    }
    ASSERT_EQ(platform.Calls.size(), 1u);
    const auto& call = platform.Calls[0];
    EXPECT_EQ(call.kind, c.call);
    EXPECT_EQ(call.id, c.storedAfter);
    EXPECT_EQ(call.channelId, "nf-channel");
    EXPECT_EQ(call.notification, (LocalNotification{"Break the bricks with joy!", "Play right now!",
                                                    Clock::LocalNow() + std::chrono::days{7}}));
  }
}

}  // namespace
}  // namespace vellomar
