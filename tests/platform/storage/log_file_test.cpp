#include "platform/storage/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/core/log.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LogFileTest, KeepsTheLinesOfTheRunWhileItLives) {
  const TempDirectory folder;
  const LogCapture quiet;
  {
    const LogFile file(folder.path());
    ASSERT_TRUE(file.isOpen());
    Log::Info("first");
    Log::Warning("second");
    // Written through at once: a crash after this line still leaves it in the file.
    EXPECT_EQ(ReadAll(folder / LogFile::kFileName), "[info] first\n[warning] second\n");
    Log::Error("third");
  }
  Log::Info("after the run");
  EXPECT_EQ(ReadAll(folder / LogFile::kFileName), "[info] first\n[warning] second\n[error] third\n");
}

TEST(LogFileTest, ThePreviousRunIsKeptAndTheOneBeforeDropped) {
  const TempDirectory folder;
  const LogCapture quiet;
  std::ofstream(folder / LogFile::kFileName) << "[info] previous run\n";
  std::ofstream(folder / LogFile::kPreviousFileName) << "[info] the run before\n";
  {
    const LogFile file(folder.path());
    Log::Info("this run");
  }
  EXPECT_EQ(ReadAll(folder / LogFile::kFileName), "[info] this run\n");
  EXPECT_EQ(ReadAll(folder / LogFile::kPreviousFileName), "[info] previous run\n");
}

TEST(LogFileTest, AFolderWithoutRoomForTheFileIsAWarningAndLogsGoOn) {
  const TempDirectory folder;
  // A folder standing where the file should be: it can neither be moved aside onto the
  // previous log's folder nor be opened as a file.
  std::filesystem::create_directories(folder / LogFile::kFileName / "x");
  std::filesystem::create_directories(folder / LogFile::kPreviousFileName / "y");
  const LogCapture log;
  const LogFile file(folder.path());
  EXPECT_FALSE(file.isOpen());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not be opened"));
  Log::Info("still logged");
  EXPECT_TRUE(log.Contains(LogLevel::Information, "still logged"));

  const LogFile missing(folder / "no-such-folder");
  EXPECT_FALSE(missing.isOpen());
}

}  // namespace
}  // namespace vellomar
