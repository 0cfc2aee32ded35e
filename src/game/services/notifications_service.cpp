/*
 * Asks for permission to notify and, once it is granted, sets reminders 1, 2, 3, 7 and 28 days
 * ahead. Preprocess starts the request as a routine on the event service, and the routine waits
 * there until the request has an answer. The platform's id of each reminder is kept in storage
 * under that reminder's own key, so a later start can move a pending reminder instead of adding
 * another.
 */
#include "game/services/notifications_service.h"

#include <chrono>
#include <functional>
#include <memory>

#include "framework/core/check.h"
#include "framework/scene/await.h"
#include "framework/scene/event_service.h"
#include "platform/sdk/local_notifications_sdk.h"
#include "platform/storage/storage.h"

namespace vellomar {

namespace {

// The reminders are sent with the same channel constant that is used as the Id here; the two must
// stay equal for a reminder to reach this channel.
NotificationChannel GameChannel() {
  NotificationChannel channel;
  channel.Id = NotificationsService::AndroidNotificationChannel;
  channel.Name = "default channel";
  channel.Description = "local notifications";
  channel.Importance = Importance::Default;
  channel.CanBypassDnd = false;
  channel.CanShowBadge = false;
  channel.EnableLights = false;
  channel.EnableVibration = false;
  channel.VibrationPattern = {};
  channel.LockScreenVisibility = 0;
  return channel;
}

}  // namespace

void NotificationsService::AutoInitialize() { ServiceProvider::GetService<NotificationsService>(); }

void NotificationsService::Preprocess() {
  _eventService = ServiceProvider::GetService<EventService>();
  VM_FAIL_COND_MSG(_eventService == nullptr,
                   "NotificationsService: no event service; no reminders this run.");
  // The handle is kept so that Postprocess can stop a request that is still waiting.
  _requesting = _eventService->StartRoutine(RequestAuthorization());
}

void NotificationsService::Postprocess() {
  // The routine runs on the event service's object, which may outlive this service by a frame.
  if (_eventService != nullptr && _requesting) _eventService->StopRoutine(_requesting);
  _requesting = {};
}

Routine NotificationsService::RequestAuthorization() {
  Log::Info("ANP Request Permission");
  // The predicate below shares ownership of the request, so it stays valid however long the answer
  // takes.
  const std::shared_ptr<const PermissionRequest> request = LocalNotifications::Sdk().RequestPermission();
  // Named, not a temporary of the co_await expression, which this compiler's coroutines mishandle.
  std::function<bool()> answered = [request] {
    return request->Status() != PermissionStatus::RequestPending;
  };
  co_await Await::Until(std::move(answered));
  // From here the routine runs to its end without another wait, so Postprocess has nothing left to
  // stop.
  _requesting = {};
  const PermissionStatus status = request->Status();
  Log::Info("ANP Request Result " + std::string(PermissionStatusName(status)));
  if (status != PermissionStatus::Allowed) co_return;
  // The channel has to exist before the reminders that are sent on it.
  LocalNotifications::Sdk().RegisterNotificationChannel(GameChannel());
  RescheduleLocalNotifications();
}

// Each permitted start counts the days afresh. A start on Monday morning sets the first reminder
// for Tuesday morning; another on Monday evening moves it to Tuesday evening, as long as it is
// still pending.
void NotificationsService::RescheduleLocalNotifications() {
  RescheduleLocalNotification(Notification1, 1);
  RescheduleLocalNotification(Notification2, 2);
  RescheduleLocalNotification(Notification3, 3);
  RescheduleLocalNotification(Notification7, 7);
  RescheduleLocalNotification(Notification28, 28);
}

void NotificationsService::RescheduleLocalNotification(const std::string& id, int numberOfDays) {
  LocalNotificationsSdk& platform = LocalNotifications::Sdk();
  // A reminder that has no id in storage yet is looked up as 0.
  const auto stored = static_cast<int32_t>(Storage::Store().GetInt(id, 0));
  const NotificationStatus status = platform.CheckScheduledNotificationStatus(stored);
  const LocalNotification notification{Title, Contents, Clock::LocalNow() + std::chrono::days{numberOfDays}};
  switch (status) {
    case NotificationStatus::Scheduled:
      // Still pending, so it gets the new time under the id it has, and storage needs no change.
      platform.UpdateScheduledNotification(stored, notification, AndroidNotificationChannel);
      break;
    case NotificationStatus::Unknown:
    case NotificationStatus::Delivered: {
      // There is no pending reminder to move, so a new one is sent for the future time and its id
      // replaces the stored one. The next start finds it by that id.
      const int32_t sent = platform.SendNotification(notification, AndroidNotificationChannel);
      if (const StoreResult kept = Storage::Store().SetInt(id, sent); !kept) {
        // The reminder is scheduled; the next start only sends another one beside it.
        Log::Error("NotificationsService: the id of " + id + " could not be stored: " + kept.error);
      }
      break;
    }
    // Nothing is sent here, and the stored id is left as it was for the next start.
    case NotificationStatus::Unavailable:
      break;
  }
}

}  // namespace vellomar
