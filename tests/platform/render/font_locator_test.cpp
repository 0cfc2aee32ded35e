/*
 * Checks how a font file is chosen and what the renderer does without one. The search takes the
 * first candidate that is an existing file, and an environment variable replaces the built-in
 * list. That variable belongs to the whole process, so the tests unset it straight after the call
 * that reads it.
 */
#include "platform/render/font_locator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "framework/core/log.h"
#include "platform/render/software_renderer.h"
#include "platform/render/sprite_atlas.h"

namespace vellomar {
namespace {

TEST(FontLocator, FirstExistingCandidateWins) {
  // The process id keeps test runs at the same time out of each other's folder.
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

TEST(FontLocator, ChosenFontIsTheOnlyOneTried) {
  ::setenv("VELLOMAR_FONT", "/opt/fonts/Chosen.ttf", 1);
  const auto paths = FontSearchPaths();
  ::unsetenv("VELLOMAR_FONT");
  EXPECT_EQ(paths, std::vector<std::filesystem::path>{"/opt/fonts/Chosen.ttf"});
  const auto known = FontSearchPaths();
  EXPECT_EQ(known.front(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  EXPECT_GT(known.size(), 1u);
}

TEST(FontLocator, MissingFontSkipsTextWithOneClearError) {
  ::setenv("VELLOMAR_FONT", "/nonexistent/vellomar/Font.ttf", 1);
  LogCapture capture;
  SpriteAtlas atlas;
  // The variable must still be set and the log capture already alive here, since the error is
  // expected from construction.
  SoftwareRenderer renderer(atlas, 40, 20);
  ::unsetenv("VELLOMAR_FONT");
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "/nonexistent/vellomar/Font.ttf"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "fonts-dejavu-core"));

  renderer.BeginFrame(Color::Black());
  renderer.DrawText("Play", {0.f, 0.f}, 16.f, Color::White(), TextAlign::Left);
  renderer.FillRect({30.f, 0.f}, {10.f, 20.f}, Color::White());
  renderer.EndFrame();
  EXPECT_EQ(renderer.MeasureText("Play", 16.f).x, 0.f);
  // Text drawn from x 0 would mark these columns; the rectangle starts at 30.
  for (int x = 0; x < 30; ++x) EXPECT_EQ(renderer.PixelAt(x, 10).r, 0) << x;
  EXPECT_EQ(renderer.PixelAt(35, 10).r, 255) << "the rest of the frame still draws";
  // Drawing and measuring text must add no further errors, or a missing font would flood the log
  // every frame.
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace vellomar
