/*
 * Rotates the previous log, opens this run's file and registers a sink that copies engine log
 * lines into it. The sink uses _file through `this`, so it must be gone before the file closes.
 */
#include "platform/storage/log_file.h"

#include <string>
#include <system_error>

#include "framework/core/check.h"
#include "framework/core/log.h"

namespace vellomar {

LogFile::LogFile(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  std::error_code error;
  // Stays true when there is no previous log, so a first run opens with "w".
  bool kept = true;
  if (std::filesystem::exists(file, error)) {
    std::filesystem::rename(file, folder / kPreviousFileName, error);
    kept = !error;
    if (!kept) {
      Log::Warning("The previous log " + file.string() + " could not be kept as " + kPreviousFileName + ": " +
                   error.message() + "; this run's log is appended to it");
    }
  }
  // Appending when the previous log could not be moved away loses nothing of it.
  _file.reset(std::fopen(file.c_str(), kept ? "w" : "a"));
  VM_WARN_FAIL_COND_MSG(_file == nullptr,
                        "The log file " + file.string() + " could not be opened; logging to stderr only");
  _sinkId = Log::AddSink([this](LogLevel level, std::string_view message) {
    Log::Print(_file.get(), level, message);
    std::fflush(_file.get());
  });
}

LogFile::~LogFile() {
  // The body runs before members are destroyed, so the sink is removed while _file is still open.
  // An id of 0 means none was added.
  if (_sinkId != 0) Log::RemoveSink(_sinkId);
}

}  // namespace vellomar
