/*
 * Loads a single level by name and checks the asset built from it, then spoils one field at a time
 * and checks the refusal. The level's JSON comes from SmallLevel(), is edited while still a local
 * value where a test needs it, and is stored as levels/L before the assets are installed. The
 * loader returns the asset, or null with the reason in the error passed to it. Grid rows run from
 * the top in the file but from the bottom in GetBlock(), which the position checks rely on.
 */
#include "game/config/level_asset_loader.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/temp_assets.h"

namespace vellomar {
namespace {

using testing_support::SmallLevel;
using testing_support::TempAssets;

TEST(LevelAssetLoader, ReadsTheGridTopRowFirst) {
  TempAssets assets;
  assets.Config["levels/L"] = SmallLevel();
  assets.Install();
  std::optional<LoadError> error;
  const std::unique_ptr<LevelAsset> asset = LevelAssetLoader::Load("L", error);
  // The text after << is evaluated only when the check fails, so the empty error of a good load is
  // not read.
  ASSERT_NE(asset, nullptr) << error->Text();
  EXPECT_EQ(asset->Name, "L");
  // The first text is the top row: its first cell is the top-left cell.
  EXPECT_EQ(asset->GetBlock(0, 43), ElementType::Default);
  // Text row r becomes y = 43 - r. The last cell of the last text is therefore x 43, y 0, the
  // bottom-right corner.
  EXPECT_EQ(asset->GetBlock(43, 0), ElementType::RadialExplosion);
  // y 38 is text row 43 - 38 = 5, the sixth one. Its cells 10 to 13 hold four different kinds of
  // block, so a swapped symbol would show up here.
  EXPECT_EQ(asset->GetBlock(10, 38), ElementType::Default);
  EXPECT_EQ(asset->GetBlock(11, 38), ElementType::Indestructable);
  EXPECT_EQ(asset->GetBlock(12, 38), ElementType::HorizontalLineExplosion);
  EXPECT_EQ(asset->GetBlock(13, 38), ElementType::VerticalLineExplosion);
  EXPECT_EQ(asset->GetBlock(0, 0), ElementType::Empty);
  EXPECT_EQ(asset->Level().SplitPowerUpConfig.Range.x, 0.f);
  EXPECT_EQ(asset->Level().SplitPowerUpConfig.Range.y, 4.f);
  EXPECT_EQ(asset->Level().ThrowBallUpChance.Speed, 4.f);
  // ASSERT, because the texture is dereferenced on the next line.
  ASSERT_NE(asset->Level().GradientTexture, nullptr);
  const Texture2D& texture = *asset->Level().GradientTexture;
  EXPECT_EQ(texture.width(), LevelAsset::GRADIENT_RESOLUTION);
  EXPECT_EQ(texture.height(), 1);
  // The gradient is drawn into a single row of pixels from left to right: pure red at pixel 0,
  // pure blue at pixel 255.
  EXPECT_EQ(ToRgba8(texture.GetPixel(0, 0)), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(ToRgba8(texture.GetPixel(255, 0)), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(asset->Gradient().keys().size(), 2u);
}

TEST(LevelAssetLoader, ARangeWhoseXIsAboveItsYLoadsAndHoldsNoDraw) {
  TempAssets assets;
  nlohmann::json level = SmallLevel();
  // A reversed range is accepted, not refused and not put in order. No number is both at least 50
  // and at most -1, so it matches nothing.
  level["SplitPowerUpConfig"]["Range"] = {50, -1};
  assets.Config["levels/L"] = level;
  assets.Install();
  std::optional<LoadError> error;
  const std::unique_ptr<LevelAsset> asset = LevelAssetLoader::Load("L", error);
  ASSERT_NE(asset, nullptr) << error->Text();
  const PowerUpConfig& split = asset->Level().SplitPowerUpConfig;
  // Tries both ends, a value between them and one beyond. The 0 matters most: it would be inside
  // if the two bounds were silently swapped.
  for (const float draw : {-1.f, 0.f, 50.f, 99.f}) EXPECT_FALSE(split.IsInsideRange(draw)) << draw;
}

// Like the broken cases of the whole configuration, but the edit gets only the JSON of one level.
struct BrokenLevel {
  const char* name;
  std::function<void(nlohmann::json&)> breakIt;
  const char* expected;

  friend void PrintTo(const BrokenLevel& c, std::ostream* out) { *out << c.name; }
};

class LevelAssetLoaderErrors : public testing::TestWithParam<BrokenLevel> {};

TEST_P(LevelAssetLoaderErrors, NameTheFieldAndRefuseTheLevel) {
  TempAssets assets;
  nlohmann::json level = SmallLevel();
  GetParam().breakIt(level);
  assets.Config["levels/L"] = level;
  assets.Install();
  std::optional<LoadError> error;
  // A single bad field refuses the level as a whole: the caller gets null, not a partly filled
  // asset.
  EXPECT_EQ(LevelAssetLoader::Load("L", error), nullptr);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->Text(), GetParam().expected);
}

// The path in a message goes down to the element at fault, as in Range[1] for the second number or
// Gradient[1].Color for the second key. A speed of exactly 0 is refused along with numbers too
// large for a float, and a colour must be written as "#rrggbb", so a plain name like "blue" fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelAssetLoaderErrors,
    testing::Values(
        BrokenLevel{"shortGrid", [](nlohmann::json& l) { l["Grid"].erase(0); },
                    "assets/config/levels/L.json: Grid: expected 44 rows, found 43"},
        BrokenLevel{"longRow", [](nlohmann::json& l) { l["Grid"][3] = std::string(45, '.'); },
                    "assets/config/levels/L.json: Grid[3]: expected 44 cells, found 45"},
        BrokenLevel{"unknownCell",
                    [](nlohmann::json& l) {
                      // The row keeps its 44 cells, so the length check passes and the wrong cell
                      // itself is reported. Columns count from 0, so row[5] is "column 5".
                      std::string row(44, '.');
                      row[5] = 'Q';
                      l["Grid"][0] = row;
                    },
                    "assets/config/levels/L.json: Grid[0]: unknown cell 'Q' in column 5"},
        BrokenLevel{"missingGrid", [](nlohmann::json& l) { l.erase("Grid"); },
                    "assets/config/levels/L.json: Grid: missing field"},
        BrokenLevel{"rangeOfOne", [](nlohmann::json& l) { l["ThrowBallUpChance"]["Range"] = {3}; },
                    "assets/config/levels/L.json: ThrowBallUpChance.Range: expected two numbers [x, y]"},
        BrokenLevel{"rangeBeyondAFloat",
                    [](nlohmann::json& l) {
                      // 1e300 is a valid JSON number and fits a double, but a float ends near
                      // 3.4e38. It has to be checked before it is narrowed, or the range would end
                      // at infinity.
                      l["SplitPowerUpConfig"]["Range"] = {0, 1e300};
                    },
                    "assets/config/levels/L.json: SplitPowerUpConfig.Range[1]: expected a finite number, "
                    "found 1e+300"},
        BrokenLevel{
            "speedBeyondAFloat", [](nlohmann::json& l) { l["ThrowBallUpChance"]["Speed"] = -1e300; },
            "assets/config/levels/L.json: ThrowBallUpChance.Speed: expected a finite number, found -1e+300"},
        BrokenLevel{"stillPowerUp", [](nlohmann::json& l) { l["SplitPowerUpConfig"]["Speed"] = 0; },
                    "assets/config/levels/L.json: SplitPowerUpConfig.Speed: must be above 0"},
        BrokenLevel{
            "badColour", [](nlohmann::json& l) { l["Gradient"][1]["Color"] = "blue"; },
            "assets/config/levels/L.json: Gradient[1].Color: expected a colour \"#rrggbb\", found 'blue'"},
        BrokenLevel{"noColours", [](nlohmann::json& l) { l["Gradient"] = nlohmann::json::array(); },
                    "assets/config/levels/L.json: Gradient: needs at least one colour key"}),
    [](const testing::TestParamInfo<BrokenLevel>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vellomar
