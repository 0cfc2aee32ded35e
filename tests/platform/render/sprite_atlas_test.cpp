/*
 * Fills sprite atlases from functions, single PNG files and whole folders, then looks the sprites
 * up by name and reads their pixels back. The PNG files are made on the spot: a software renderer
 * over a second, otherwise unused atlas draws a plain frame and saves it to a temporary path
 * carrying the process id. Refusals are checked twice, by the invalid sprite or the count that
 * comes back and by the error in a LogCapture, which has to exist before the call that logs.
 * Images from a folder wait undecoded until pixels are first read, so the order of reads and
 * checks matters in those tests.
 */
#include "platform/render/sprite_atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/core/log.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/software_renderer.h"

namespace vellomar {
namespace {

// Neighbouring pixels differ, and the pattern starts at the sprite's own corner: (0, 0) is red and
// (1, 0) blue at any size. A sprite stored one pixel off would show the wrong colour.
Color Checker(int x, int y, int, int) {
  return (x + y) % 2 == 0 ? Color{1.f, 0.f, 0.f, 1.f} : Color{0.f, 0.f, 1.f, 1.f};
}

TEST(SpriteAtlas, GeneratedSpritesAreFoundByNameWithTheirPixels) {
  SpriteAtlas atlas;
  AddGeneratedSprites(atlas);
  for (const std::string_view name :
       {GeneratedSprites::kBall, GeneratedSprites::kBlock, GeneratedSprites::kParticle,
        GeneratedSprites::kPaddle, GeneratedSprites::kSquare, SpriteAtlas::kWhiteSprite}) {
    const Sprite sprite = atlas.Find(name);
    SCOPED_TRACE(name);
    ASSERT_TRUE(sprite.valid());
    // Generated sprites are one world unit wide.
    EXPECT_FLOAT_EQ(sprite.WorldWidth(), 1.f);
    // Opaque in the middle.
    EXPECT_GT(atlas.PixelAt(sprite, sprite.width / 2, sprite.height / 2).a, 200);
  }
  const Sprite ball = atlas.Find(GeneratedSprites::kBall);
  EXPECT_EQ(atlas.PixelAt(ball, 0, 0).a, 0) << "a ball's corner is transparent";
  // An unknown name is not an error for the caller to catch. It gives a sprite whose valid() is
  // false.
  EXPECT_FALSE(atlas.Find("missing").valid());
}

TEST(SpriteAtlas, SpritesDoNotOverlap) {
  SpriteAtlas atlas(256);
  std::vector<Sprite> sprites;
  // The widths run from 30 to 41 and add up to 426, more than the 256 of the atlas, so the sprites
  // can't all stand side by side in one row.
  for (int i = 0; i < 12; ++i)
    sprites.push_back(atlas.AddGenerated("s" + std::to_string(i), 30 + i, 20 + i * 2, Checker));
  for (size_t a = 0; a < sprites.size(); ++a) {
    ASSERT_TRUE(sprites[a].valid());
    EXPECT_LE(sprites[a].x + sprites[a].width, 256);
    EXPECT_LE(sprites[a].y + sprites[a].height, 256);
    for (size_t b = a + 1; b < sprites.size(); ++b) {
      const Sprite& p = sprites[a];
      const Sprite& q = sprites[b];
      // Two rectangles are apart when one ends at or before the start of the other on either axis.
      // Touching edges are allowed, hence <= rather than <.
      const bool apart =
          p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y || q.y + q.height <= p.y;
      EXPECT_TRUE(apart) << a << " overlaps " << b;
    }
  }
  // Each kept its own pixels.
  EXPECT_EQ(atlas.PixelAt(sprites[0], 0, 0), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(atlas.PixelAt(sprites[11], 1, 0), (Rgba8{0, 0, 255, 255}));
}

TEST(SpriteAtlas, FullAtlasRefusesWithAnError) {
  LogCapture capture;
  SpriteAtlas atlas(64);
  EXPECT_FALSE(atlas.AddGenerated("huge", 100, 10, Checker).valid());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "huge"));
  // Read after the refused sprite, so the count below starts from a settled value.
  const int before = atlas.version();
  // The counter is also part of the name, so each tile is a new sprite. With a repeated name the
  // loop would replace one tile for ever and never fill the atlas.
  int added = 0;
  while (atlas.AddGenerated("tile" + std::to_string(added), 20, 20, Checker).valid()) ++added;
  EXPECT_GT(added, 0);
  // By area alone, 64 * 64 / (20 * 20) leaves room for 10 tiles at most, so reaching 16 would mean
  // that tiles overlap or leave the atlas.
  EXPECT_LT(added, 16);
  // The version rises by one for each sprite added, and the refused tile that ended the loop
  // doesn't change it.
  EXPECT_EQ(atlas.version(), before + added);
}

TEST(SpriteAtlas, ReplacingASpriteKeepsItsPlaceAndChangesItsPixels) {
  SpriteAtlas atlas;
  const Sprite first = atlas.AddGenerated("icon", 8, 8, [](int, int, int, int) {
    return Color{1.f, 0.f, 0.f, 1.f};
  });
  const Sprite second = atlas.AddGenerated("icon", 8, 8, [](int, int, int, int) {
    return Color{0.f, 1.f, 0.f, 1.f};
  });
  // The id and position stay the same, so a Sprite obtained before the replacement still points at
  // the right place and shows the new pixels.
  EXPECT_EQ(first.id, second.id);
  EXPECT_EQ(first.x, second.x);
  EXPECT_EQ(atlas.PixelAt(second, 3, 3), (Rgba8{0, 255, 0, 255}));

  LogCapture capture;
  // One pixel wider than the stored sprite. A replacement has to fit the old place exactly, so
  // another size is refused instead of being moved elsewhere.
  EXPECT_FALSE(atlas.AddGenerated("icon", 9, 8, Checker).valid());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "icon"));
}

TEST(SpriteAtlas, PngFilesLoadIntoTheAtlas) {
  SpriteAtlas source;
  SoftwareRenderer renderer(source, 12, 6);
  renderer.BeginFrame(Color{0.f, 1.f, 0.f, 1.f});
  renderer.FillRect({6.f, 0.f}, {6.f, 6.f}, Color{1.f, 0.f, 0.f, 1.f});
  renderer.EndFrame();
  const auto file =
      std::filesystem::temp_directory_path() / ("vellomar_atlas_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(renderer.SaveScreenshot(file));

  SpriteAtlas atlas;
  // The last argument is the number of pixels to a world unit: 12 pixels at 6 to the unit make the
  // WorldWidth of 2 checked below.
  const Sprite loaded = atlas.AddPng("picture", file, 6.f);
  // Deleted before any pixel is read, so AddPng must be done with the path when it returns. Images
  // added through a folder differ in this.
  std::filesystem::remove(file);
  ASSERT_TRUE(loaded.valid());
  EXPECT_EQ(loaded.width, 12);
  EXPECT_EQ(loaded.height, 6);
  EXPECT_FLOAT_EQ(loaded.WorldWidth(), 2.f);
  EXPECT_EQ(atlas.PixelAt(loaded, 1, 1), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(atlas.PixelAt(loaded, 10, 4), (Rgba8{255, 0, 0, 255}));
}

TEST(SpriteAtlas, EveryPngOfAFolderIsAddedByItsName) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("vellomar_sprites_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "nested");
  SpriteAtlas source;
  SoftwareRenderer renderer(source, 4, 2);
  renderer.BeginFrame(Color{0.f, 0.f, 1.f, 1.f});
  renderer.EndFrame();
  ASSERT_TRUE(renderer.SaveScreenshot(folder / "gem.png"));
  ASSERT_TRUE(renderer.SaveScreenshot(folder / "coin.png"));
  ASSERT_TRUE(renderer.SaveScreenshot(folder / "nested" / "deep.png"));
  std::ofstream(folder / "notes.txt") << "not a sprite";

  SpriteAtlas atlas;
  // Counts gem and coin. The nested folder is not searched and the text file is passed over. Names
  // are the file names without their extension.
  EXPECT_EQ(atlas.AddPngFolder(folder), 2);
  EXPECT_TRUE(atlas.Find("gem").valid());
  EXPECT_TRUE(atlas.Find("coin").valid());
  EXPECT_FALSE(atlas.Find("deep").valid());
  EXPECT_FALSE(atlas.Find("notes").valid());
  // The last pixel of the 4 by 2 image. It has to be read before the folder is removed, since
  // folder images are decoded at the first read.
  EXPECT_EQ(atlas.PixelAt(atlas.Find("gem"), 3, 1), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(atlas.AddPngFolder(folder / "missing"), 0);
  std::filesystem::remove_all(folder);
}

TEST(SpriteAtlas, BordersFileOfAFolderSetsTheSlicedBordersAndSkipsBadLines) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("vellomar_borders_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  SpriteAtlas source;
  SoftwareRenderer renderer(source, 40, 20);
  renderer.BeginFrame(Color::White());
  renderer.EndFrame();
  ASSERT_TRUE(renderer.SaveScreenshot(folder / "panel.png"));
  ASSERT_TRUE(renderer.SaveScreenshot(folder / "tab.png"));
  std::ofstream(folder / "borders.txt") << "# name left bottom right top\n"
                                        << "\n"
                                        << "panel 4 5 6 7\n"
                                        << "tab 30 0 30 0\n"     // wider than the sprite
                                        << "ghost 1 1 1 1\n"     // no such sprite
                                        << "panel 1 2 three\n";  // malformed

  LogCapture capture;
  SpriteAtlas atlas;
  // Bad border lines cost no images: both PNG files still count, and tab merely ends up without a
  // border.
  EXPECT_EQ(atlas.AddPngFolder(folder), 2);
  std::filesystem::remove_all(folder);
  const SpriteBorder border = atlas.Find("panel").border;
  EXPECT_EQ(border.left, 4);
  EXPECT_EQ(border.bottom, 5);
  EXPECT_EQ(border.right, 6);
  EXPECT_EQ(border.top, 7);
  EXPECT_TRUE(atlas.Find("tab").border.empty());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"tab\": the border does not fit"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"ghost\""));
  // The number counts the comment and the blank line too, so it matches what an editor shows.
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "borders.txt:6"));
}

// A folder's images are placed at once but decoded only when the pixels are first read; one
// whose header is fine but whose data is not is named then, and stays transparent.
TEST(SpriteAtlas, FolderImagesAreDecodedWhenThePixelsAreFirstNeeded) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("vellomar_lazy_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  SpriteAtlas source;
  SoftwareRenderer renderer(source, 6, 3);
  renderer.BeginFrame(Color{1.f, 0.f, 0.f, 1.f});
  renderer.EndFrame();
  ASSERT_TRUE(renderer.SaveScreenshot(folder / "red.png"));
  {
    // The real file's signature and header, then no image data.
    std::ifstream in(folder / "red.png", std::ios::binary);
    // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk, 33 bytes together. That is
    // enough to learn the image size and contains no pixel data.
    char header[33] = {};
    ASSERT_TRUE(in.read(header, sizeof header));
    std::ofstream(folder / "torn.png", std::ios::binary).write(header, sizeof header);
  }
  std::ofstream(folder / "fake.png") << "not an image at all";

  LogCapture capture;
  SpriteAtlas atlas;
  // Taken as a starting value, because a new atlas may already have something waiting to be
  // painted.
  const int before = atlas.pendingCount();
  // Red and torn are accepted, as their headers can be read. The fake file has no PNG header, so
  // it is refused and logged at once.
  EXPECT_EQ(atlas.AddPngFolder(folder), 2);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "fake.png"));
  const Sprite red = atlas.Find("red");
  const Sprite torn = atlas.Find("torn");
  ASSERT_TRUE(red.valid());
  ASSERT_TRUE(torn.valid());
  EXPECT_EQ(red.width, 6);
  EXPECT_EQ(red.height, 3);
  EXPECT_EQ(atlas.pendingCount(), before + 2) << "nothing decoded before the pixels are asked for";
  // Must come before the first PixelAt, which is what brings the error about.
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "torn.png"));

  // Reading one pixel of one sprite decodes all the waiting images, so the torn file is reported
  // here although only red was asked for.
  EXPECT_EQ(atlas.PixelAt(red, 5, 2), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(atlas.pendingCount(), 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "torn.png"));
  EXPECT_EQ(atlas.PixelAt(torn, 0, 0).a, 0);
  // Added after the pixels exist, a sprite is painted at once.
  const Sprite late = atlas.AddGenerated("late", 2, 2, Checker);
  EXPECT_EQ(atlas.pendingCount(), 0);
  EXPECT_EQ(atlas.PixelAt(late, 0, 0), (Rgba8{255, 0, 0, 255}));
  std::filesystem::remove_all(folder);
}

TEST(SpriteAtlas, MissingPngIsAnErrorNamingTheFile) {
  LogCapture capture;
  SpriteAtlas atlas;
  EXPECT_FALSE(atlas.AddPng("nothing", "/nonexistent/vellomar/nothing.png").valid());
  // The error has to contain the whole path, not just the sprite name.
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "/nonexistent/vellomar/nothing.png"));
  EXPECT_FALSE(atlas.Find("nothing").valid());
}

}  // namespace
}  // namespace vellomar
