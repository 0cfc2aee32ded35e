#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/local_notifications_sdk.h"

namespace vellomar {

// Local notifications whose answers a test sets (the permission, each id's status) and which
// record every call the game made.
class ScriptedNotificationsSdk final : public LocalNotificationsSdk {
 public:
  struct Call {
    std::string kind;  // "send" or "update"
    int32_t id;        // the id updated, or the one a send returned
    std::string channelId;
    LocalNotification notification;
  };

  std::shared_ptr<const PermissionRequest> RequestPermission() override {
    ++PermissionRequests;
    return std::make_shared<PermissionRequest>(Answer, FramesPending);
  }
  void RegisterNotificationChannel(const NotificationChannel& channel) override {
    Channels.push_back(channel);
  }
  NotificationStatus CheckScheduledNotificationStatus(int32_t id) const override {
    StatusQueries.push_back(id);
    const auto found = Statuses.find(id);
    return found == Statuses.end() ? NotificationStatus::Unknown : found->second;
  }
  int32_t SendNotification(const LocalNotification& notification, const std::string& channelId) override {
    Calls.push_back(Call{"send", NextId, channelId, notification});
    return NextId++;
  }
  void UpdateScheduledNotification(int32_t id, const LocalNotification& notification,
                                   const std::string& channelId) override {
    Calls.push_back(Call{"update", id, channelId, notification});
  }

  PermissionStatus Answer = PermissionStatus::Allowed;
  int FramesPending = 0;
  std::map<int32_t, NotificationStatus> Statuses;
  int32_t NextId = 100;

  int PermissionRequests = 0;
  std::vector<NotificationChannel> Channels;
  mutable std::vector<int32_t> StatusQueries;
  std::vector<Call> Calls;
};

}  // namespace vellomar
