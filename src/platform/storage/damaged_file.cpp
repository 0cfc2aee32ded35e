/*
 * Sets a damaged file and its companions aside under one new name. A free name is picked first,
 * then the main file is renamed, then each companion that exists. Only the main file's rename
 * decides the result.
 */
#include "platform/storage/damaged_file.h"

#include <cstdio>
#include <string>

#include "platform/time/clock.h"

namespace vellomar {

namespace {

std::string UtcStamp() {
  const DateTime now = ToDateTime(Clock::UtcNow());
  char text[32];
  // Zero-padded fixed widths make the names sort by time: month 3 is written "03".
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  return std::filesystem::path(file.string() + std::string(suffix));
}

}  // namespace

std::filesystem::path MoveDamagedFileAside(const std::filesystem::path& file,
                                           std::initializer_list<std::string_view> companionSuffixes,
                                           std::error_code& error) {
  namespace fs = std::filesystem;
  const std::string base = file.string() + ".damaged-" + UtcStamp();
  // A rename replaces an existing target, so look for a name that is free, companions included.
  const auto taken = [&](const fs::path& candidate) {
    std::error_code ignored;
    // symlink_status does not follow links, so a dangling link also counts as taken.
    if (fs::exists(fs::symlink_status(candidate, ignored))) return true;
    for (const std::string_view suffix : companionSuffixes) {
      if (fs::exists(fs::symlink_status(WithSuffix(candidate, suffix), ignored))) return true;
    }
    return false;
  };
  fs::path target = base;
  // Every retry starts again from `base`, giving "-2", then "-3", not "-2-3".
  for (int attempt = 2; taken(target); ++attempt) target = base + "-" + std::to_string(attempt);

  // The main file goes first: if this fails, the companions have not been touched and the set
  // stays together.
  fs::rename(file, target, error);
  if (error) return {};
  for (const std::string_view suffix : companionSuffixes) {
    // With suffix "-wal", "a.db-wal" becomes "a.db.damaged-<time>-wal", so it still matches the
    // main file's new name.
    const fs::path companion = WithSuffix(file, suffix);
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(companion, ignored))) {
      std::error_code moved;
      fs::rename(companion, WithSuffix(target, suffix), moved);
    }
  }
  return target;
}

}  // namespace vellomar
