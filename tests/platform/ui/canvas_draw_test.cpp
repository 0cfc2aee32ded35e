/*
 * Draws small canvases into a renderer that records the drawing calls, then checks the order,
 * place, size, colour and source texels asked for. Each test builds elements in a UiTestScene,
 * draws its canvas with the camera's projection and reads the calls by index once their count has
 * been asserted. Elements are placed in canvas units from the parent's centre with y upwards,
 * while recorded places are pixels from the top left with y downwards, the screen's centre being
 * (540, 960). Calls pile up over several draws until the list is cleared.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture2d.h"
#include "platform/ui/canvas_draw_context.h"
#include "platform/ui/text.h"
#include "ui_test_scene.h"

namespace vellomar {
namespace {

// Writes down what the canvas asks to draw; draws nothing.
class RecordingRenderer final : public Renderer {
 public:
  // The meaning of center and size depends on the kind of call: the middle and extent for sprites
  // and rectangles, the given position and {0, font pixels} for text, zeros for lines. The last
  // two fields have defaults so that calls without a sprite can be listed with four values.
  struct Call {
    std::string what;
    Vec2 center;
    Vec2 size;
    Color color;
    Sprite sprite{};
    float rotation = 0.f;
  };
  std::vector<Call> calls;

  int Width() const override { return 1080; }
  int Height() const override { return 1920; }
  bool Draws() const override { return true; }
  void BeginFrame(const Color&) override {}
  void DrawSprite(const Sprite& sprite, Vec2 center, Vec2 size, float rotation, const Color& tint) override {
    calls.push_back({"sprite", center, size, tint, sprite, rotation});
  }
  void FillRect(Vec2 topLeft, Vec2 size, const Color& color) override {
    // Turned into a centre so that rectangles compare like sprites: top left (0, 100) with size
    // 400 x 200 becomes (200, 200).
    calls.push_back({"rect", topLeft + size * 0.5f, size, color});
  }
  void DrawLine(Vec2, Vec2, float, const Color& color) override { calls.push_back({"line", {}, {}, color}); }
  void DrawText(std::string_view text, Vec2 position, float pixelSize, const Color& color,
                TextAlign) override {
    calls.push_back({"text:" + std::string(text), position, {0.f, pixelSize}, color});
  }
  Vec2 MeasureText(std::string_view text, float pixelSize) override {
    // Half the font size for each byte keeps layout independent of any real font: "Go" at 80
    // pixels measures 80 x 80.
    return {pixelSize * 0.5f * static_cast<float>(text.size()), pixelSize};
  }
  void EndFrame() override {}
  bool SaveScreenshot(const std::filesystem::path&) override { return false; }
};

TEST(CanvasDrawTest, DrawsActiveGraphicsInHierarchyOrderWhereTheyLie) {
  UiTestScene ui;
  RecordingRenderer renderer;
  GameObject& panel = ui.Element("Panel", {0.f, 0.f}, {1080.f, 1920.f});
  panel.AddComponent<Image>().SetColor({0.f, 0.f, 1.f, 1.f});
  Button& button = ui.MakeButton("Button", {-340.f, 760.f}, {400.f, 200.f}, &panel.transform());
  GameObject& label = ui.Element("Label", {0.f, 0.f}, {400.f, 200.f}, &button.transform());
  Text& text = label.AddComponent<Text>();
  text.SetText("Go");
  text.SetFontSize(80);
  text.SetAlignment(TextAnchor::MiddleCenter);
  // It has an Image but is inactive, so it must leave no call among the four.
  GameObject& hidden = ui.Element("Hidden", {0.f, 0.f}, {50.f, 50.f}, &panel.transform());
  hidden.AddComponent<Image>();
  hidden.SetActive(false);
  GameObject& over = ui.Element("Over", {0.f, 0.f}, {100.f, 100.f});  // a later root child: drawn last
  over.AddComponent<Image>().SetColor({1.f, 0.f, 0.f, 1.f});

  ui.canvas->Draw(renderer, ui.camera->projection());

  ASSERT_EQ(renderer.calls.size(), 4u);
  EXPECT_EQ(renderer.calls[0].what, "rect");
  EXPECT_EQ(renderer.calls[0].color, (Color{0.f, 0.f, 1.f, 1.f}));
  EXPECT_NEAR(renderer.calls[0].size.x, 1080.f, 1e-2f);
  // The button: 400 x 200 at (-340, 760) from the centre; renderer pixels have y downwards.
  EXPECT_EQ(renderer.calls[1].what, "rect");
  EXPECT_NEAR(renderer.calls[1].center.x, 540.f - 340.f, 1e-2f);
  EXPECT_NEAR(renderer.calls[1].center.y, 960.f - 760.f, 1e-2f);
  EXPECT_NEAR(renderer.calls[1].size.x, 400.f, 1e-2f);
  EXPECT_NEAR(renderer.calls[1].size.y, 200.f, 1e-2f);
  // The label, centred in the button's rectangle vertically: top of the line 60 pixels down.
  EXPECT_EQ(renderer.calls[2].what, "text:Go");
  // Across, the position is the middle of the centred line and not its left end; down, it is 100 +
  // 60 = 160.
  EXPECT_NEAR(renderer.calls[2].center.x, 200.f, 1e-2f);
  EXPECT_NEAR(renderer.calls[2].center.y, 100.f + (200.f - 80.f) * 0.5f, 1e-2f);
  EXPECT_EQ(renderer.calls[3].color, (Color{1.f, 0.f, 0.f, 1.f}));
}

TEST(CanvasDrawTest, GradientMaterialColoursImagesByWhereTheyStandAcrossTheirPanel) {
  UiTestScene ui;
  RecordingRenderer renderer;
  auto gradient = std::make_shared<Texture2D>(2, 1);
  gradient->SetPixel(0, 0, {1.f, 0.f, 0.f, 1.f});  // red on the left
  gradient->SetPixel(1, 0, {0.f, 0.f, 1.f, 1.f});  // blue on the right
  auto material = std::make_shared<Material>("blocks");
  material->SetTexture(Material::kGradientTextureProperty, gradient);
  GameObject& panel = ui.Element("Panel", {0.f, 0.f}, {1000.f, 100.f});
  for (float x : {-500.f, 0.f, 500.f}) {  // left edge, middle, right edge of the panel
    Image& block = ui.Element("Block", {x, 0.f}, {10.f, 10.f}, &panel.transform()).AddComponent<Image>();
    block.SetMaterial(material);
  }
  ui.canvas->Draw(renderer, ui.camera->projection());
  ASSERT_EQ(renderer.calls.size(), 3u);
  // The middle of a block decides its colour: its share of the panel is (x + 500) / 1000, so 0,
  // 0.5 and 1, sampled halfway down the texture.
  EXPECT_EQ(renderer.calls[0].color, gradient->GetPixelBilinear(0.f, 0.5f));
  EXPECT_EQ(renderer.calls[1].color, gradient->GetPixelBilinear(0.5f, 0.5f));
  EXPECT_EQ(renderer.calls[2].color, gradient->GetPixelBilinear(1.f, 0.5f));
  // Without this, a texture lookup that ignored its position would pass the three checks above.
  EXPECT_GT(renderer.calls[0].color.r, renderer.calls[2].color.r);
}

// A 30 x 20 sprite at (100, 200) of the atlas with borders left 4, bottom 6, right 8, top 2.
Sprite BorderedSprite() {
  Sprite sprite;
  sprite.id = 1;
  sprite.x = 100;
  // Atlas rows count downwards: row 200 is the top of the sprite, where the border of 2 lies.
  sprite.y = 200;
  sprite.width = 30;
  sprite.height = 20;
  sprite.border = {4, 6, 8, 2};
  return sprite;
}

TEST(CanvasDrawTest, SlicedImageKeepsItsBordersAndStretchesItsMiddle) {
  UiTestScene ui;
  RecordingRenderer renderer;
  GameObject& panel = ui.Element("Panel", {0.f, 0.f}, {500.f, 300.f});
  panel.transform().SetLocalScale({2.f, 2.f, 1.f});  // the borders grow with the element
  Image& image = panel.AddComponent<Image>();
  image.SetSprite(BorderedSprite());
  image.SetType(Image::Type::Sliced);
  ui.canvas->Draw(renderer, ui.camera->projection());

  ASSERT_EQ(renderer.calls.size(), 9u);
  // Row by row from the top, left to right; the panel spans pixels 40..1040 by 660..1260.
  const float widths[] = {8.f, 1000.f - 8.f - 16.f, 16.f};
  const float heights[] = {4.f, 600.f - 4.f - 12.f, 12.f};
  // The source is cut in unscaled texels: columns of 4, 18 and 8 starting at 100, 104 and 122,
  // rows of 2, 12 and 6 starting at 200, 202 and 214.
  const int texelWidths[] = {4, 30 - 4 - 8, 8};
  const int texelHeights[] = {2, 20 - 2 - 6, 6};
  float top = 660.f;
  int texelY = 200;
  for (int row = 0; row < 3; ++row) {
    float left = 40.f;
    int texelX = 100;
    for (int column = 0; column < 3; ++column) {
      const RecordingRenderer::Call& call = renderer.calls[static_cast<size_t>(row * 3 + column)];
      EXPECT_NEAR(call.size.x, widths[column], 1e-2f) << row << "," << column;
      EXPECT_NEAR(call.size.y, heights[row], 1e-2f) << row << "," << column;
      EXPECT_NEAR(call.center.x, left + widths[column] * 0.5f, 1e-2f);
      EXPECT_NEAR(call.center.y, top + heights[row] * 0.5f, 1e-2f);
      EXPECT_EQ(call.sprite.x, texelX);
      EXPECT_EQ(call.sprite.y, texelY);
      EXPECT_EQ(call.sprite.width, texelWidths[column]);
      EXPECT_EQ(call.sprite.height, texelHeights[row]);
      // Stepping by the expected sizes, on screen and in the atlas alike, means that neighbouring
      // parts must meet without a gap or an overlap.
      left += widths[column];
      texelX += texelWidths[column];
    }
    top += heights[row];
    texelY += texelHeights[row];
  }
}

TEST(CanvasDrawTest, SlicedImageSmallerThanItsBordersShrinksThemAndDropsTheMiddle) {
  UiTestScene ui;
  RecordingRenderer renderer;
  // Only the width is too small: the borders need 12 units across, so they shrink by 6 / 12. The
  // height of 100 holds its borders of 2 and 6, which leaves three rows of two columns.
  Image& image = ui.Element("Chip", {0.f, 0.f}, {6.f, 100.f}).AddComponent<Image>();
  image.SetSprite(BorderedSprite());
  image.SetType(Image::Type::Sliced);
  ui.canvas->Draw(renderer, ui.camera->projection());
  // Left and right borders 4 and 8 share the 6 units in their ratio; no middle column.
  ASSERT_EQ(renderer.calls.size(), 6u);
  EXPECT_NEAR(renderer.calls[0].size.x, 2.f, 1e-3f);
  EXPECT_NEAR(renderer.calls[1].size.x, 4.f, 1e-3f);
  // Shrinking changes the drawn size only: the right border still takes its full 8 texels.
  EXPECT_EQ(renderer.calls[1].sprite.width, 8);

  // Without a border there is nothing to slice: one stretched sprite.
  Sprite plain = BorderedSprite();
  plain.border = {};
  image.SetSprite(plain);
  renderer.calls.clear();
  ui.canvas->Draw(renderer, ui.camera->projection());
  ASSERT_EQ(renderer.calls.size(), 1u);
  EXPECT_EQ(renderer.calls[0].sprite.width, 30);
}

TEST(CanvasDrawTest, FilledImageDrawsItsShareFromTheLeft) {
  UiTestScene ui;
  RecordingRenderer renderer;
  GameObject& bar = ui.Element("Bar", {0.f, 0.f}, {800.f, 100.f});
  Image& image = bar.AddComponent<Image>();
  image.SetType(Image::Type::Filled);
  image.SetFillAmount(0.25f);
  ui.canvas->Draw(renderer, ui.camera->projection());
  ASSERT_EQ(renderer.calls.size(), 1u);
  EXPECT_NEAR(renderer.calls[0].size.x, 200.f, 1e-2f);
  // The left edge stays at 540 - 400 = 140, and the shortened width of 200 puts the centre at 240.
  EXPECT_NEAR(renderer.calls[0].center.x, 540.f - 400.f + 100.f, 1e-2f);
  image.SetFillAmount(-1.f);  // kept within [0, 1]: nothing to draw
  ui.canvas->Draw(renderer, ui.camera->projection());
  EXPECT_EQ(renderer.calls.size(), 1u);
}

// Stricter than comparing floats with ==, which takes 0 and -0 as equal.
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

TEST(CanvasDrawTest, TheCanvasWalkDrawsEachGraphicAsDrawingItAloneDoes) {
  // The walk hands each node's rectangle down; a graphic drawn on its own asks its transform.
  // Both must give the same pixels to the last bit, over pivots, stretched anchors, scales,
  // turns, a plain Transform in between and the kinds of image.
  UiTestScene ui;
  auto gradient = std::make_shared<Texture2D>(3, 1);
  gradient->SetPixel(0, 0, {1.f, 0.f, 0.f, 1.f});
  gradient->SetPixel(1, 0, {0.f, 1.f, 0.f, 1.f});
  gradient->SetPixel(2, 0, {0.f, 0.f, 1.f, 1.f});
  auto material = std::make_shared<Material>("blocks");
  material->SetTexture(Material::kGradientTextureProperty, gradient);
  Sprite plain = BorderedSprite();
  plain.border = {};
  std::vector<Graphic*> graphics;
  // Adds an image and lists it. The list must follow the order of the walk, parents before
  // children and siblings in turn, because the two recordings are compared by index; new objects
  // have to be created in that order.
  const auto image = [&](GameObject& object, const Sprite& sprite) -> Image& {
    Image& added = object.AddComponent<Image>();
    added.SetSprite(sprite);
    added.SetMaterial(material);
    graphics.push_back(&added);
    return added;
  };

  // Fractions that a float cannot hold exactly let a different order of arithmetic show up in the
  // last bits. The negative width is usable only because the anchors set below spread over 0.8 of
  // the parent's width.
  GameObject& panel = ui.Element("Panel", {13.3f, -7.1f}, {-33.3f, 17.7f});
  auto& panelRect = static_cast<RectTransform&>(panel.transform());
  panelRect.SetAnchors({0.1f, 0.2f}, {0.9f, 0.7f});
  panelRect.SetPivot({0.25f, 0.8f});
  panelRect.SetLocalScale({0.9f, 1.1f, 1.f});
  image(panel, plain);
  GameObject& row = ui.Element("Row", {-101.7f, 55.5f}, {630.1f, 90.3f}, &panel.transform());
  static_cast<RectTransform&>(row.transform()).SetPivot({0.f, 1.f});
  // The four blocks below inherit this turn, so their centres and rotations depend on how the
  // row's placement is handed down.
  row.transform().SetLocalRotation(12.5f);
  image(row, plain);
  for (int i = 0; i < 4; ++i) {
    GameObject& block = ui.Element("Block", {-300.f + 177.7f * static_cast<float>(i), -3.3f}, {61.1f, 40.9f},
                                   &row.transform());
    // The blocks are plain, sliced, filled and plain, so they make 1 + 9 + 1 + 1 calls, numbers 2
    // to 13 after the panel and the row.
    Image& drawn = image(block, i == 1 ? BorderedSprite() : plain);
    if (i == 1) drawn.SetType(Image::Type::Sliced);
    if (i == 2) {
      drawn.SetType(Image::Type::Filled);
      drawn.SetFillAmount(0.37f);
    }
  }
  GameObject& sliced = ui.Element("Frame", {40.1f, -200.3f}, {333.3f, 111.1f}, &panel.transform());
  image(sliced, BorderedSprite()).SetType(Image::Type::Sliced);
  // This node has neither a rectangle nor a graphic, so it makes no call itself, and its child's
  // stretched anchors find no parent rectangle to stretch over.
  GameObject& holder = ui.scene.CreateObject("Holder", &panel.transform());
  holder.transform().SetLocalPosition({7.7f, -3.1f, 0.f});
  holder.transform().SetLocalScale({1.3f, 0.7f, 1.f});
  GameObject& underPlain = ui.Element("UnderPlain", {21.f, 9.f}, {50.5f, 30.3f}, &holder.transform());
  static_cast<RectTransform&>(underPlain.transform()).SetAnchors({0.f, 0.f}, {1.f, 1.f});
  image(underPlain, plain);
  GameObject& label = ui.Element("Label", {3.3f, 7.7f}, {410.1f, 97.9f}, &panel.transform());
  Text& text = label.AddComponent<Text>();
  text.SetText("Score 120");
  text.SetFontSize(37);
  text.SetAlignment(TextAnchor::MiddleRight);
  graphics.push_back(&text);

  RecordingRenderer walked;
  ui.canvas->Draw(walked, ui.camera->projection());
  RecordingRenderer alone;
  // It needs the projection and scale factor the canvas was drawn with, or even identical
  // arithmetic would give different pixels.
  CanvasDrawContext context(alone, ui.camera->projection(), ui.canvas->scaleFactor());
  for (Graphic* graphic : graphics) graphic->Draw(context);

  ASSERT_EQ(walked.calls.size(), alone.calls.size());
  ASSERT_GE(walked.calls.size(), graphics.size() + 8);  // two sliced images of nine parts
  for (size_t i = 0; i < walked.calls.size(); ++i) {
    const RecordingRenderer::Call& a = walked.calls[i];
    const RecordingRenderer::Call& b = alone.calls[i];
    SCOPED_TRACE("call " + std::to_string(i) + " " + a.what);
    EXPECT_EQ(a.what, b.what);
    EXPECT_EQ(Bits(a.center.x), Bits(b.center.x));
    EXPECT_EQ(Bits(a.center.y), Bits(b.center.y));
    EXPECT_EQ(Bits(a.size.x), Bits(b.size.x));
    EXPECT_EQ(Bits(a.size.y), Bits(b.size.y));
    EXPECT_EQ(Bits(a.rotation), Bits(b.rotation));
    // The gradient ties an image's colour to its place across the panel, so a wrong rectangle
    // handed down can show here as well.
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.sprite.x, b.sprite.x);
    EXPECT_EQ(a.sprite.width, b.sprite.width);
  }
  // The first and last blocks along the row (calls 2 and 13, after the nine parts of the sliced
  // one and the filled one) took different colours of the gradient from where they stand.
  ASSERT_GT(walked.calls.size(), 13u);
  EXPECT_NE(walked.calls[2].color, walked.calls[13].color);
}

}  // namespace
}  // namespace vellomar
