#pragma once

#include <string>

#include "framework/core/service_provider.h"
#include "framework/scene/routine.h"

namespace vellomar {

class EventService;

// Asks for the permission to post notifications and, once granted, keeps five reminders
// scheduled at 1, 2, 3, 7 and 28 days after the latest start of the game. Each reminder's
// platform id is kept in the key/value store under the reminder's name.
class NotificationsService final : public IService {
 public:
  static constexpr const char* AndroidNotificationChannel = "nf-channel";
  static constexpr const char* Notification1 = "nf-1";
  static constexpr const char* Notification2 = "nf-2";
  static constexpr const char* Notification3 = "nf-3";
  static constexpr const char* Notification7 = "nf-7";
  static constexpr const char* Notification28 = "nf-28";
  static constexpr const char* Title = "Break the bricks with joy!";
  static constexpr const char* Contents = "Play right now!";

  // Asked for once at start-up, so the reminders move on every start.
  static void AutoInitialize();

  // Starts the permission request and returns at once.
  void Preprocess() override;
  void Postprocess() override;

  Routine RequestAuthorization();
  void RescheduleLocalNotifications();
  void RescheduleLocalNotification(const std::string& id, int numberOfDays);

 private:
  EventService* _eventService = nullptr;
  RoutineHandle _requesting;
};

}  // namespace vellomar
