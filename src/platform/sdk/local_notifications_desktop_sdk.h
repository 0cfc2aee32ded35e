#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/local_notifications_sdk.h"

namespace vellomar {

// The desktop local notifications: the permission answers as configured, and the channels and
// scheduled notifications are kept in notifications.json in the data folder, so they last from
// one run to the next. A notification whose fire time (on the local calendar) has passed reads
// as delivered. Nothing is shown on the desktop.
class DesktopLocalNotificationsSdk final : public LocalNotificationsSdk {
 public:
  static constexpr const char* kFileName = "notifications.json";

  struct Record {
    int32_t Id = 0;
    std::string ChannelId;
    LocalNotification Notification;
  };

  // Reads the records of an earlier run from `dataDirectory`; an unreadable file is moved
  // aside (one error line) and the records start empty. An empty folder keeps them in memory.
  DesktopLocalNotificationsSdk(std::filesystem::path dataDirectory,
                               PermissionStatus answer = PermissionStatus::Allowed, int framesPending = 0);

  std::shared_ptr<const PermissionRequest> RequestPermission() override;
  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  NotificationStatus CheckScheduledNotificationStatus(int32_t id) const override;
  int32_t SendNotification(const LocalNotification& notification, const std::string& channelId) override;
  void UpdateScheduledNotification(int32_t id, const LocalNotification& notification,
                                   const std::string& channelId) override;

  const std::map<std::string, NotificationChannel>& channels() const { return _channels; }
  const std::vector<Record>& records() const { return _records; }
  const std::filesystem::path& file() const { return _file; }

 private:
  void Load();
  void Write();
  Record* Find(int32_t id);

  std::filesystem::path _file;
  PermissionStatus _answer;
  int _framesPending;
  std::map<std::string, NotificationChannel> _channels;
  std::vector<Record> _records;
  int32_t _nextId = 1;
};

}  // namespace vellomar
