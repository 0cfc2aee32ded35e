// The sprites the game ships (assets/sprites, drawn by tools/sprites) as the program loads them.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/log.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/sprite_atlas.h"

namespace vellomar {
namespace {

const std::filesystem::path kAssets = VELLOMAR_SOURCE_ASSETS;

// A file that cannot be opened gives an empty text and no error. The tests that use it therefore
// also require that they found at least one entry.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The values of every "Skin": "..." pair in a JSON text, without parsing the rest of it.
std::vector<std::string> SkinsNamedIn(const std::string& text) {
  std::vector<std::string> skins;
  const std::string key = "\"Skin\"";
  const auto skipSpace = [&](size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
    return at;
  };
  // Each round goes on searching behind the key it has just read, so the loop always moves
  // forward. For "Skin": "red" it adds red; an empty value is skipped, a key without a colon or a
  // quoted value is passed over, and a missing closing quote ends the search.
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
    at = skipSpace(at + key.size());
    if (at >= text.size() || text[at] != ':') continue;
    at = skipSpace(at + 1);
    if (at >= text.size() || text[at] != '"') continue;
    const size_t end = text.find('"', at + 1);
    if (end == std::string::npos) break;
    if (end > at + 1) skins.push_back(text.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return skins;
}

class ShippedSprites : public ::testing::Test {
 protected:
  ShippedSprites() {
    AddGeneratedSprites(_atlas);
    _added = _atlas.AddPngFolder(kAssets / "sprites");
  }

  LogCapture _capture;  // made before the atlas, so it sees the loading
  SpriteAtlas _atlas;
  int _added = 0;
};

TEST_F(ShippedSprites, AllFitTheAtlasBesideTheGeneratedOnesWithoutAnError) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kAssets / "sprites"))
    files += entry.path().extension() == ".png" ? 1 : 0;
  // With an empty folder both counts would be 0 and the comparison below would pass without
  // testing anything.
  EXPECT_GT(files, 0);
  EXPECT_EQ(_added, files);
  for (const auto& line : _capture.Lines())
    if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
  // What play draws without a file stays painted in code.
  EXPECT_TRUE(_atlas.Find(GeneratedSprites::kBlock).valid());
}

TEST_F(ShippedSprites, EverySkinTheStoreNamesHasItsSprite) {
  int named = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kAssets / "config" / "rewards")) {
    for (const std::string& skin : SkinsNamedIn(ReadFile(entry.path()))) {
      ++named;
      EXPECT_TRUE(_atlas.Find(skin).valid()) << entry.path().filename() << " names " << skin;
    }
  }
  // Fails if no reward file names a skin, for instance after the key has been renamed; the loop
  // alone would then check nothing.
  EXPECT_GT(named, 0);
}

TEST_F(ShippedSprites, EverySlicedSpriteKeepsAMiddleToStretch) {
  std::istringstream lines(ReadFile(kAssets / "sprites" / "borders.txt"));
  std::string line;
  int sliced = 0;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    // The sprite's name is the text before the first space. The borders themselves are not read
    // from the line but from the loaded sprite, so the check covers what the atlas made of them.
    const std::string name = line.substr(0, line.find(' '));
    const Sprite sprite = _atlas.Find(name);
    ASSERT_TRUE(sprite.valid()) << name;
    const SpriteBorder& border = sprite.border;
    EXPECT_FALSE(border.empty()) << name;
    // Strictly less, so at least one column is left between the borders: with 10 on each side the
    // sprite must be 21 wide or more.
    EXPECT_LT(border.left + border.right, sprite.width) << name;
    EXPECT_LT(border.top + border.bottom, sprite.height) << name;
    ++sliced;
  }
  EXPECT_GT(sliced, 0);
}

}  // namespace
}  // namespace vellomar
