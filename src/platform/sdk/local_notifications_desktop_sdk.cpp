/*
 * Keeps channels and scheduled notifications in memory and mirrors them to one JSON file. The
 * constructor loads that file, and each accepted change rewrites it whole through Write, so memory
 * is the working copy and the file is only read at start. Delivery is never recorded: status is
 * worked out by comparing the fire time with the local clock when asked. With an empty path both
 * Load and Write return at once and everything else works the same.
 */
#include "platform/sdk/local_notifications_desktop_sdk.h"

#include <unistd.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "framework/core/check.h"
#include "platform/storage/damaged_file.h"

namespace vellomar {

namespace {

using Json = nlohmann::json;

// Delivered reminders older than this are forgotten, so the file does not grow run after run;
// a forgotten id reads as unknown, which callers treat like a delivered one.
constexpr auto kKeepDelivered = std::chrono::days{30};

// Whole seconds are what the file stores; any finer part of the time is cut off, so a reloaded
// time can differ slightly from the one sent.
int64_t Seconds(LocalTime time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::string CalendarText(LocalTime time) {
  const DateTime at = ToDateTime(time);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", at.year, at.month, at.day, at.hour,
                at.minute, at.second);
  return text;
}

Json ChannelJson(const NotificationChannel& channel) {
  return Json{{"id", channel.Id},
              {"name", channel.Name},
              {"description", channel.Description},
              {"importance", static_cast<int32_t>(channel.Importance)},
              {"canBypassDnd", channel.CanBypassDnd},
              {"canShowBadge", channel.CanShowBadge},
              {"enableLights", channel.EnableLights},
              {"enableVibration", channel.EnableVibration},
              {"vibrationPattern", channel.VibrationPattern},
              {"lockScreenVisibility", channel.LockScreenVisibility}};
}

// Every field is required: at() throws on a missing one and get() on a wrong type, and Load's
// catch then discards all the records it has read.
NotificationChannel ChannelFrom(const Json& json) {
  NotificationChannel channel;
  channel.Id = json.at("id").get<std::string>();
  channel.Name = json.at("name").get<std::string>();
  channel.Description = json.at("description").get<std::string>();
  channel.Importance = static_cast<Importance>(json.at("importance").get<int32_t>());
  channel.CanBypassDnd = json.at("canBypassDnd").get<bool>();
  channel.CanShowBadge = json.at("canShowBadge").get<bool>();
  channel.EnableLights = json.at("enableLights").get<bool>();
  channel.EnableVibration = json.at("enableVibration").get<bool>();
  channel.VibrationPattern = json.at("vibrationPattern").get<std::vector<int64_t>>();
  channel.LockScreenVisibility = json.at("lockScreenVisibility").get<int32_t>();
  return channel;
}

}  // namespace

DesktopLocalNotificationsSdk::DesktopLocalNotificationsSdk(std::filesystem::path dataDirectory,
                                                           PermissionStatus answer, int framesPending)
    : _file(dataDirectory.empty() ? std::filesystem::path{} : dataDirectory / kFileName),
      _answer(answer),
      _framesPending(framesPending) {
  Load();
}

void DesktopLocalNotificationsSdk::Load() {
  std::error_code missing;
  if (_file.empty() || !std::filesystem::exists(_file, missing)) return;
  try {
    std::ifstream in(_file, std::ios::binary);
    const Json root = Json::parse(in);
    _nextId = root.at("nextId").get<int32_t>();
    for (const Json& channel : root.at("channels")) {
      NotificationChannel read = ChannelFrom(channel);
      _channels[read.Id] = std::move(read);
    }
    const LocalTime forgetBefore = Clock::LocalNow() - kKeepDelivered;
    for (const Json& record : root.at("notifications")) {
      Record read;
      read.Id = record.at("id").get<int32_t>();
      read.ChannelId = record.at("channel").get<std::string>();
      read.Notification.Title = record.at("title").get<std::string>();
      read.Notification.Text = record.at("text").get<std::string>();
      read.Notification.FireTime =
          LocalTime{std::chrono::seconds{record.at("fireTimeSeconds").get<int64_t>()}};
      // Filtering happens only while loading, so an old record disappears from the file at the
      // next Write, not here. With the 30-day limit, a reminder due 31 days ago is dropped and one
      // due 29 days ago stays.
      if (read.Notification.FireTime >= forgetBefore) _records.push_back(std::move(read));
    }
    // Ids start at 1 because SendNotification returns 0 for failure; throwing here sends a bad
    // counter down the same path as malformed JSON.
    if (_nextId < 1) throw std::out_of_range("nextId must be positive");
  } catch (const std::exception& error) {
    // Only this file's own records are lost; the bytes are kept beside it.
    _channels.clear();
    // The failure may come halfway through the loops, so whatever was already read is dropped too.
    _records.clear();
    _nextId = 1;
    std::error_code moveError;
    // Must happen before any later Write, which would otherwise rename new contents over the
    // damaged original.
    const std::filesystem::path aside = MoveDamagedFileAside(_file, {}, moveError);
    Log::Error("Local notifications: " + _file.string() + " could not be read (" + error.what() + "); " +
               (aside.empty() ? "it could not be moved aside: " + moveError.message()
                              : "kept as " + aside.string()) +
               ". Starting with no scheduled notifications.");
  }
}

void DesktopLocalNotificationsSdk::Write() {
  if (_file.empty()) return;
  Json root{{"nextId", _nextId}, {"channels", Json::array()}, {"notifications", Json::array()}};
  for (const auto& [id, channel] : _channels) root["channels"].push_back(ChannelJson(channel));
  for (const Record& record : _records) {
    // Only fireTimeSeconds is read back; fireTime is a readable copy, and editing it in the file
    // changes nothing.
    root["notifications"].push_back(Json{{"id", record.Id},
                                         {"channel", record.ChannelId},
                                         {"title", record.Notification.Title},
                                         {"text", record.Notification.Text},
                                         {"fireTime", CalendarText(record.Notification.FireTime)},
                                         {"fireTimeSeconds", Seconds(record.Notification.FireTime)}});
  }
  // Written beside and renamed over, so a crash mid-write never leaves half a file; the name is
  // the process's own, so two games sharing a data folder never rename each other's file away.
  std::filesystem::path temporary = _file;
  temporary += "." + std::to_string(getpid()) + ".tmp";
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // Titles and texts may hold invalid UTF-8, on which a plain dump would throw; the replace
    // handler substitutes those bytes.
    out << root.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    out.flush();
    // Returning before the rename leaves the previous file as it was; memory keeps the change, and
    // the next Write tries again with everything.
    if (!out) {
      Log::Error("Local notifications: " + temporary.string() + " could not be written.");
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, _file, error);
  if (error)
    Log::Error("Local notifications: " + _file.string() + " could not be replaced: " + error.message());
}

// The pointer goes into _records, so it must not be kept across a SendNotification, whose
// push_back may reallocate.
DesktopLocalNotificationsSdk::Record* DesktopLocalNotificationsSdk::Find(int32_t id) {
  for (Record& record : _records) {
    if (record.Id == id) return &record;
  }
  return nullptr;
}

std::shared_ptr<const PermissionRequest> DesktopLocalNotificationsSdk::RequestPermission() {
  // Each call makes a new request that counts its own frames.
  return std::make_shared<PermissionRequest>(_answer, _framesPending);
}

void DesktopLocalNotificationsSdk::RegisterNotificationChannel(const NotificationChannel& channel) {
  _channels[channel.Id] = channel;
  Write();
}

// A notification due exactly now already counts as Delivered, since only a later fire time is
// Scheduled.
NotificationStatus DesktopLocalNotificationsSdk::CheckScheduledNotificationStatus(int32_t id) const {
  for (const Record& record : _records) {
    if (record.Id == id)
      return record.Notification.FireTime > Clock::LocalNow() ? NotificationStatus::Scheduled
                                                              : NotificationStatus::Delivered;
  }
  return NotificationStatus::Unknown;
}

int32_t DesktopLocalNotificationsSdk::SendNotification(const LocalNotification& notification,
                                                       const std::string& channelId) {
  VM_FAIL_COND_V_MSG(
      !_channels.contains(channelId), 0,
      "Local notifications: no channel \"" + channelId + "\" is registered; nothing is scheduled.");
  const int32_t id = _nextId;
  // Wraps from 2147483647 to 1, avoiding signed overflow and the failure value 0.
  _nextId = _nextId == std::numeric_limits<int32_t>::max() ? 1 : _nextId + 1;
  _records.push_back(Record{id, channelId, notification});
  Write();
  return id;
}

void DesktopLocalNotificationsSdk::UpdateScheduledNotification(int32_t id,
                                                               const LocalNotification& notification,
                                                               const std::string& channelId) {
  Record* record = Find(id);
  // An id dropped at load or never issued ends here, with nothing changed or written.
  VM_FAIL_COND_MSG(record == nullptr,
                   "Local notifications: no notification " + std::to_string(id) + " to update.");
  record->ChannelId = channelId;
  record->Notification = notification;
  Write();
}

}  // namespace vellomar
