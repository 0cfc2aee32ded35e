#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/sdk_operation.h"
#include "platform/sdk/sdk_slot.h"
#include "platform/time/clock.h"

namespace vellomar {

// The platform's values, so they may be stored and logged as the platform gives them.
enum class PermissionStatus : int32_t {
  NotRequested = 0,
  Allowed = 1,
  Denied = 2,
  DeniedAndDontAskAgain = 3,
  RequestPending = 4,
};
enum class NotificationStatus : int32_t { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };
enum class Importance : int32_t { None = 0, Low = 2, Default = 3, High = 4 };

std::string_view PermissionStatusName(PermissionStatus status);

struct NotificationChannel {
  std::string Id;
  std::string Name;
  std::string Description;
  ::vellomar::Importance Importance = ::vellomar::Importance::Default;
  bool CanBypassDnd = false;
  bool CanShowBadge = false;
  bool EnableLights = false;
  bool EnableVibration = false;
  std::vector<int64_t> VibrationPattern;
  int32_t LockScreenVisibility = 0;
  bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
  std::string Title;
  std::string Text;
  LocalTime FireTime{};  // on the device's calendar
  bool operator==(const LocalNotification&) const = default;
};

// A request for the permission to post notifications; its status is RequestPending until the
// player (or the platform) has answered.
class PermissionRequest {
 public:
  PermissionRequest(PermissionStatus answer, int framesPending);
  PermissionStatus Status() const;

 private:
  PermissionStatus _answer;
  SdkOperation _answered;
};

// The phone's local notifications.
class LocalNotificationsSdk {
 public:
  virtual ~LocalNotificationsSdk() = default;

  virtual std::shared_ptr<const PermissionRequest> RequestPermission() = 0;
  virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
  virtual NotificationStatus CheckScheduledNotificationStatus(int32_t id) const = 0;
  // Schedules `notification` on `channelId`; the platform's new id for it.
  virtual int32_t SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
  virtual void UpdateScheduledNotification(int32_t id, const LocalNotification& notification,
                                           const std::string& channelId) = 0;
};

// A platform that refuses notifications: the program before a real one is installed.
class NoLocalNotificationsSdk final : public LocalNotificationsSdk {
 public:
  std::shared_ptr<const PermissionRequest> RequestPermission() override;
  void RegisterNotificationChannel(const NotificationChannel&) override {}
  NotificationStatus CheckScheduledNotificationStatus(int32_t) const override {
    return NotificationStatus::Unavailable;
  }
  int32_t SendNotification(const LocalNotification&, const std::string&) override { return 0; }
  void UpdateScheduledNotification(int32_t, const LocalNotification&, const std::string&) override {}
};

class LocalNotifications : public SdkSlot<LocalNotificationsSdk, NoLocalNotificationsSdk> {};

}  // namespace vellomar
