/*
 * Checks which address opener is installed for a headless and for a windowed run. The headless one
 * writes addresses to a file in the data folder, so storage is installed there before the
 * services.
 */
#include "game/scene/desktop_services.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/app/options.h"
#include "platform/sdk/cloud_services_sdk.h"
#include "platform/sdk/deep_link_sdk.h"
#include "platform/sdk/in_app_review_sdk.h"
#include "platform/sdk/local_notifications_sdk.h"
#include "platform/sdk/url_opener.h"
#include "platform/sdk/xdg_url_opener.h"
#include "platform/storage/storage.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

class DesktopServicesTest : public testing::Test {
 protected:
  // The installed services are global, so they are removed for the next test. This body runs
  // before _data is destroyed, so storage is reset while its folder still exists.
  ~DesktopServicesTest() override {
    UrlOpener::Install(nullptr);
    CloudServices::Install(nullptr);
    LocalNotifications::Install(nullptr);
    InAppReview::Install(nullptr);
    DeepLinks::Install(nullptr);
    Storage::Reset();
  }

  TempDirectory _data;
};

TEST_F(DesktopServicesTest, AHeadlessRunRecordsAddressesInItsDataFolderAndAWindowedOneOpensThem) {
  ASSERT_TRUE(Storage::InstallDatabase(_data.path()));
  Options options;
  options.headless = true;
  InstallDesktopServices(options);
  EXPECT_TRUE(UrlOpener::Open("https://social.example.org/vellomar.game"));
  std::ifstream in(_data / RecordingUrlOpener::kFileName);
  std::stringstream recorded;
  recorded << in.rdbuf();
  EXPECT_EQ(recorded.str(), "https://social.example.org/vellomar.game\n");

  // A second install replaces the first opener. Only its type is checked, so the test launches no
  // browser.
  options.headless = false;
  InstallDesktopServices(options);
  EXPECT_NE(dynamic_cast<XdgUrlOpener*>(&UrlOpener::Sdk()), nullptr);
}

}  // namespace
}  // namespace vellomar
