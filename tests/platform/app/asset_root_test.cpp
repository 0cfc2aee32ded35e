#include "platform/app/asset_root.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

class AssetRootTest : public ::testing::Test {
 protected:
  AssetRootTest() {
    std::filesystem::create_directories(installedBin);
    std::filesystem::create_directories(source);
    std::filesystem::create_directories(chosen);
  }
  ~AssetRootTest() override { std::filesystem::remove_all(root); }

  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("vellomar_assets_" + std::to_string(::getpid()));
  const std::filesystem::path installedBin = root / "prefix" / "bin";
  const std::filesystem::path installedAssets = root / "prefix" / "share" / "vellomar";
  const std::filesystem::path source = root / "src" / "assets";
  const std::filesystem::path chosen = root / "chosen";
};

TEST_F(AssetRootTest, RequestedFolderComesFirstAndMustExist) {
  std::filesystem::create_directories(installedAssets);
  EXPECT_EQ(ResolveAssetRoot(chosen, installedBin, source).folder, chosen);
  const AssetRoot missing = ResolveAssetRoot(root / "nope", installedBin, source);
  EXPECT_FALSE(missing.folder);
  EXPECT_NE(missing.error.find("nope"), std::string::npos);
}

TEST_F(AssetRootTest, InstalledFolderBeatsTheSourceTree) {
  EXPECT_EQ(ResolveAssetRoot(std::nullopt, installedBin, source).folder, source);
  std::filesystem::create_directories(installedAssets);
  EXPECT_EQ(ResolveAssetRoot(std::nullopt, installedBin, source).folder, installedAssets.lexically_normal());
}

TEST_F(AssetRootTest, NothingFoundListsWhatWasTried) {
  const AssetRoot none = ResolveAssetRoot(std::nullopt, installedBin, root / "gone");
  EXPECT_FALSE(none.folder);
  EXPECT_NE(none.error.find("share/vellomar"), std::string::npos);
  EXPECT_NE(none.error.find("gone"), std::string::npos);
}

TEST(ExecutableFolder, IsTheFolderOfThisTestProgram) {
  const std::filesystem::path folder = ExecutableFolder(nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::exists(folder / "platform_app_tests"));
}

}  // namespace
}  // namespace vellomar
