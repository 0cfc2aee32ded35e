#include "platform/render/font_locator.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vellomar {
namespace {

TEST(FontLocator, FirstExistingCandidateWins) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("vellomar_fonts_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto present = folder / "DejaVuSans.ttf";
  std::ofstream(present) << "font";
  const auto other = folder / "Other.ttf";
  std::ofstream(other) << "font";

  EXPECT_EQ(FindFont({folder / "missing.ttf", present, other}), present);
  EXPECT_EQ(FindFont({folder, other}), other) << "a folder is not a font";
  EXPECT_EQ(FindFont({folder / "missing.ttf"}), std::nullopt);
  EXPECT_EQ(FindFont({}), std::nullopt);
  std::filesystem::remove_all(folder);
}

TEST(FontLocator, ChosenFontComesBeforeTheKnownFolders) {
  ::setenv("VELLOMAR_FONT", "/opt/fonts/Chosen.ttf", 1);
  const auto paths = FontSearchPaths();
  ::unsetenv("VELLOMAR_FONT");
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths.front(), "/opt/fonts/Chosen.ttf");
  EXPECT_NE(std::find(paths.begin(), paths.end(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
            paths.end());
  EXPECT_EQ(FontSearchPaths().front(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

}  // namespace
}  // namespace vellomar
