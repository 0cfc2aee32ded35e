/*
 * Gives permission statuses printable names and derives a permission request's state from a frame
 * countdown started in its constructor. The answer is known from the beginning but stays hidden
 * until the countdown is done.
 */
#include "platform/sdk/local_notifications_sdk.h"

namespace vellomar {

std::string_view PermissionStatusName(PermissionStatus status) {
  switch (status) {
    case PermissionStatus::NotRequested:
      return "NotRequested";
    case PermissionStatus::Allowed:
      return "Allowed";
    case PermissionStatus::Denied:
      return "Denied";
    case PermissionStatus::DeniedAndDontAskAgain:
      return "DeniedAndDontAskAgain";
    case PermissionStatus::RequestPending:
      return "RequestPending";
  }
  // Covers integers cast to the enum that match no enumerator.
  return "Unknown";
}

PermissionRequest::PermissionRequest(PermissionStatus answer, int framesPending) : _answer(answer) {
  _answered.CompleteAfterFrames(framesPending);
}

PermissionStatus PermissionRequest::Status() const {
  return _answered.isDone() ? _answer : PermissionStatus::RequestPending;
}

std::shared_ptr<const PermissionRequest> NoLocalNotificationsSdk::RequestPermission() {
  return std::make_shared<PermissionRequest>(PermissionStatus::Denied, 0);
}

}  // namespace vellomar
