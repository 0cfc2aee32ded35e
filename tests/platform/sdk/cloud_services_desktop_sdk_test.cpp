#include "platform/sdk/cloud_services_desktop_sdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/core/log.h"
#include "platform/time/time.h"
#include "support/fake_clock.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

// A line that is not valid JSON makes parse throw and fails the test; a file that cannot be opened
// gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(DesktopCloudServices, EachEventIsOneJsonLineWithItsParametersAndTime) {
  TempDirectory folder;
  // Hour, minute and second have one digit each, so the expected text also checks the zero
  // padding.
  FakeClock clock(MakeUtcTime(2026, 12, 24, 6, 5, 9));
  DesktopCloudServicesSdk sdk(folder.path());
  sdk.CustomData("levelStarted", {{"worldIndex", 0}, {"levelIndex", 24}});
  sdk.CustomData("rate-popup", {});
  // A name no event of ours has: still one line, still valid JSON.
  sdk.CustomData("a\"b\nc", {{"rate", -2147483647 - 1}});

  // The SDK is still alive here, so each event must have reached the file when CustomData returns.
  const auto lines = ReadLines(folder / "analytics.jsonl");
  // An assertion that stops the test, because the lines are indexed below.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            nlohmann::json::parse(R"({"name":"levelStarted","parameters":{"worldIndex":0,"levelIndex":24},)"
                                  R"("time":"2026-12-24T06:05:09Z"})"));
  EXPECT_EQ(lines[1]["name"], "rate-popup");
  EXPECT_TRUE(lines[1]["parameters"].is_object() && lines[1]["parameters"].empty());
  EXPECT_EQ(lines[2]["name"], "a\"b\nc");
  // The smallest int is written as a subtraction because 2147483648 does not fit an int before the
  // minus is applied.
  EXPECT_EQ(lines[2]["parameters"]["rate"], -2147483647 - 1);

  // A later run appends.
  DesktopCloudServicesSdk(folder.path()).CustomData("rate", {{"rate", 5}});
  EXPECT_EQ(ReadLines(folder / "analytics.jsonl").size(), 4u);
}

TEST(DesktopCloudServices, InitialisationAndConsentCheckFinishAFrameLater) {
  Time::Reset();
  DesktopCloudServicesSdk sdk({});
  const auto initialization = sdk.InitializeAsync();
  const auto consent = sdk.CheckForRequiredConsents();
  EXPECT_FALSE(initialization->isDone());
  EXPECT_FALSE(consent->isDone());
  // Nothing but the start of a frame completes the two operations.
  Time::BeginFrame(1.f / 60);
  EXPECT_TRUE(initialization->isDone());
  EXPECT_TRUE(consent->isDone());
  EXPECT_EQ(consent->result.error, ConsentCheckResult::Error::None);
  EXPECT_EQ(sdk.InitializeAsync(), initialization);  // initialised once
  Time::Reset();
}

TEST(DesktopCloudServices, AFolderThatCannotBeWrittenIsReportedOnce) {
  TempDirectory folder;
  // Opening a directory for writing fails, so both events below are lost but only the first is
  // reported.
  std::filesystem::create_directory(folder / "analytics.jsonl");  // a folder where the file should be
  LogCapture log;
  DesktopCloudServicesSdk sdk(folder.path());
  sdk.CustomData("rate", {{"rate", 1}});
  sdk.CustomData("rate", {{"rate", 2}});
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "analytics.jsonl"));
}

}  // namespace
}  // namespace vellomar
