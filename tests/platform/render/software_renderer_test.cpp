/*
 * Draws small frames with the software renderer and reads the target back pixel by pixel, or
 * through a saved PNG, to pin down geometry, blending, order, threading and screenshots. A frame
 * goes through BeginFrame, the draw calls and EndFrame before its pixels are compared. The fixture
 * tests share one set-up of an atlas and a 100 by 80 renderer, while the thread tests build their
 * own renderers and take a single-threaded one as the reference. That comparison needs both sides
 * to receive the same calls, so the random frames use fixed seeds. Tests that depend on glyphs
 * being present skip themselves when text measures as zero wide.
 */
#include "platform/render/software_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "framework/core/log.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/sprite_atlas.h"
#include "support/allocation_count.h"
#include "support/expect_pixel.h"

namespace vellomar {
namespace {

// A PNG written by the renderer, read back as RGBA bytes; null when it can't be read.
SDL_Surface* LoadRgba(const std::filesystem::path& file) {
  // The caller owns the returned surface and must free it. The conversion makes a second surface,
  // so the loaded one is freed here whether or not the conversion worked, and a failed conversion
  // comes back as null as well.
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (loaded == nullptr) return nullptr;
  // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which is
  // what lets the tests read red as p[0] and blue as p[2].
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
constexpr Color kBlue{0.f, 0.f, 1.f, 1.f};
// Its three colour channels all differ from those of kRed and kBlue, so a pixel left untouched
// can't pass for a drawn one.
constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1.f};

// GoogleTest builds a new fixture for each test, so a sprite that one test adds to the atlas is
// not seen by the next.
class SoftwareRendererTest : public ::testing::Test {
 protected:
  // The constructor body runs after both members are built, so the sprites enter an atlas that the
  // renderer has already been given.
  SoftwareRendererTest() { AddGeneratedSprites(_atlas); }

  // The qualified name is needed: inside the class a plain ExpectPixel would find this
  // three-argument member and hide the free function that takes a renderer.
  void ExpectPixel(int x, int y, const Color& expected) { vellomar::ExpectPixel(_renderer, x, y, expected); }

  // Must stay declared before _renderer, whose initialiser uses it. Members are built in this
  // order and destroyed in reverse, so the atlas also outlives the renderer.
  SpriteAtlas _atlas;
  SoftwareRenderer _renderer{_atlas, 100, 80};
};

// A rectangle covers its start but not its end: x from 10 with width 30 fills columns 10 to 39,
// and y from 20 with height 15 fills rows 20 to 34. The cases probe the last pixel inside and the
// first one outside on each side.
TEST_F(SoftwareRendererTest, FilledRectangleCoversExactlyItsPixels) {
  _renderer.BeginFrame(kBackground);
  _renderer.FillRect({10.f, 20.f}, {30.f, 15.f}, kRed);
  _renderer.EndFrame();

  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {{10, 20, true},  {39, 20, true},  {10, 34, true},  {25, 27, true}, {9, 27, false},
                        {40, 27, false}, {25, 19, false}, {25, 35, false}, {0, 0, false}};
  for (const Case& c : cases) ExpectPixel(c.x, c.y, c.inside ? kRed : kBackground);
}

// Converting a float beyond the range of int, about 2.1e9, to an int is undefined in C++, so edges
// such as 4e9 have to be clipped to the target while they are still floats.
TEST_F(SoftwareRendererTest, ShapesReachingFarOffScreenCoverWhatIsOnScreen) {
  struct Case {
    const char* what;
    Vec2 at, size;
    bool covers;
  };
  // Beyond the range of an int in pixels; a zoomed-in camera or a stretched background does this.
  const Case cases[] = {
      {"overlapping everything", {-4e9f, -4e9f}, {8e9f, 8e9f}, true},
      {"reaching right and down from inside", {50.f, 40.f}, {3e10f, 3e10f}, true},
      {"wholly to the right", {3e9f, 0.f}, {1e9f, 80.f}, false},
      {"wholly to the left", {-5e9f, 0.f}, {1e9f, 80.f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    _renderer.BeginFrame(kBackground);
    _renderer.FillRect(c.at, c.size, kRed);
    _renderer.EndFrame();
    // The last pixel of the 100 by 80 target, where a clip that stops one short would show. The
    // second probe lies inside the shape that starts at (50, 40).
    ExpectPixel(99, 79, c.covers ? kRed : kBackground);
    ExpectPixel(60, 50, c.covers ? kRed : kBackground);
  }
}

// DrawSprite takes the centre, unlike FillRect, which takes the top-left corner. A size of 20
// around (50, 40) covers x 40 to 60 and y 30 to 50, so (42, 33) is near a corner inside, and the
// two background probes lie 5 pixels above and 5 to the left.
TEST_F(SoftwareRendererTest, TintMultipliesTheAtlasSprite) {
  const Sprite square = _atlas.Find(GeneratedSprites::kSquare);
  ASSERT_TRUE(square.valid());
  const Color tint{1.f, 0.5f, 0.f, 1.f};
  _renderer.BeginFrame(kBackground);
  _renderer.DrawSprite(square, {50.f, 40.f}, {20.f, 20.f}, 0.f, tint);
  _renderer.EndFrame();

  ExpectPixel(50, 40, tint);
  ExpectPixel(42, 33, tint);
  ExpectPixel(50, 25, kBackground);
  ExpectPixel(35, 40, kBackground);
}

// White at alpha 0.5 over black gives 0.5 * 1 + 0.5 * 0 = 0.5 in each colour channel, while the
// target itself stays opaque.
TEST_F(SoftwareRendererTest, HalfTransparentTintBlendsOverTheBackground) {
  _renderer.BeginFrame(Color::Black());
  _renderer.FillRect({0.f, 0.f}, {100.f, 80.f}, Color{1.f, 1.f, 1.f, 0.5f});
  _renderer.EndFrame();
  ExpectPixel(50, 40, Color{0.5f, 0.5f, 0.5f, 1.f});
}

TEST_F(SoftwareRendererTest, RotationTurnsTheSpriteCounterClockwise) {
  // A wide bar turned a quarter turn stands upright; 45° leans it towards the top-right.
  struct Case {
    float degrees;
    int x, y;
    bool covered;
  };
  // The bar is 70 by 8 around (50, 40), so flat it spans x 15 to 85 and upright y 5 to 75. Rows
  // grow downwards: (70, 20) is 20 right and 20 up from the centre, about 28 pixels along the 45°
  // diagonal and within the half length of 35. Turning the wrong way would cover (70, 60) instead.
  const Case cases[] = {
      {0.f, 80, 40, true},  {0.f, 50, 10, false},  {90.f, 50, 10, true},  {90.f, 80, 40, false},
      {45.f, 70, 20, true}, {45.f, 70, 60, false}, {-45.f, 70, 60, true}, {-45.f, 70, 20, false},
  };
  for (const Case& c : cases) {
    _renderer.BeginFrame(kBackground);
    _renderer.DrawSprite(_atlas.White(), {50.f, 40.f}, {70.f, 8.f}, c.degrees, kRed);
    _renderer.EndFrame();
    SCOPED_TRACE(c.degrees);
    ExpectPixel(c.x, c.y, c.covered ? kRed : kBackground);
  }
}

// A rotation test with a plain bar can't tell a half turn from none, or a mirrored sprite from a
// turned one. Four different quadrants can.
TEST_F(SoftwareRendererTest, SpritePixelsKeepTheirPlaceWhenScaledAndTurned) {
  // Quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
  const Sprite quadrants = _atlas.AddGenerated("quadrants", 8, 8, [](int x, int y, int, int) {
    if (y < 4) return x < 4 ? kRed : Color{0.f, 1.f, 0.f, 1.f};
    return x < 4 ? kBlue : Color::White();
  });
  struct Case {
    float degrees;
    Color topLeft, topRight, bottomLeft, bottomRight;
  };
  const Color green{0.f, 1.f, 0.f, 1.f};
  // Each row lists what is seen on screen after the turn. At 90° counter-clockwise the top-right
  // quadrant moves to the top-left, so green comes first, and the red that was top-left ends at
  // the bottom-left.
  const Case cases[] = {
      {0.f, kRed, green, kBlue, Color::White()},
      {90.f, green, Color::White(), kRed, kBlue},  // a quarter turn counter-clockwise
      {180.f, Color::White(), kBlue, green, kRed},
      {-90.f, kBlue, kRed, Color::White(), green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    _renderer.BeginFrame(kBackground);
    _renderer.DrawSprite(quadrants, {50.f, 40.f}, {40.f, 40.f}, c.degrees, Color::White());
    _renderer.EndFrame();
    // The 8 by 8 sprite is drawn at five times its size, over x 30 to 70 and y 20 to 60. Each
    // probe is the middle of a 20-pixel quadrant, well clear of the seams, and (25, 40) is 5
    // pixels outside the left edge.
    ExpectPixel(40, 30, c.topLeft);
    ExpectPixel(60, 30, c.topRight);
    ExpectPixel(40, 50, c.bottomLeft);
    ExpectPixel(60, 50, c.bottomRight);
    ExpectPixel(25, 40, kBackground);
  }
}

TEST_F(SoftwareRendererTest, LineHasItsWidthAlongItsLength) {
  _renderer.BeginFrame(kBackground);
  // The width is split evenly about the line: 6 around y = 50 covers 47 to 53, so 48 and 51 are
  // blue while 45 and 54 are not. The probe at x = 95 checks that the line doesn't run on past its
  // end at 90.
  _renderer.DrawLine({10.f, 50.f}, {90.f, 50.f}, 6.f, kBlue);
  _renderer.DrawLine({20.f, 5.f}, {20.f, 30.f}, 2.f, kRed);
  _renderer.EndFrame();

  ExpectPixel(50, 48, kBlue);
  ExpectPixel(50, 51, kBlue);
  ExpectPixel(11, 50, kBlue);
  ExpectPixel(50, 45, kBackground);
  ExpectPixel(50, 54, kBackground);
  ExpectPixel(95, 50, kBackground);
  ExpectPixel(20, 15, kRed);
  ExpectPixel(23, 15, kBackground);
}

// The text between the rectangles draws from a glyph page rather than the atlas, so the texture
// changes twice. A renderer that grouped its draws by texture without keeping the order could go
// wrong here. At (45, 45) both rectangles overlap and the later blue must win, while the other two
// probes are each covered by one of them.
TEST_F(SoftwareRendererTest, LaterDrawsCoverEarlierOnesAcrossTextures) {
  _renderer.BeginFrame(kBackground);
  _renderer.FillRect({0.f, 0.f}, {60.f, 60.f}, kRed);
  _renderer.DrawText("A", {0.f, 0.f}, 12.f, Color::White(), TextAlign::Left);
  _renderer.FillRect({30.f, 30.f}, {60.f, 40.f}, kBlue);
  _renderer.EndFrame();
  ExpectPixel(10, 50, kRed);
  ExpectPixel(45, 45, kBlue);
  ExpectPixel(80, 65, kBlue);
}

// A change of texture ends a batch, so a count of 1 also requires that rectangles and lines draw
// from the same atlas texture as the sprites.
TEST_F(SoftwareRendererTest, ThousandsOfSpritesAreOneBatch) {
  const Sprite ball = _atlas.Find(GeneratedSprites::kBall);
  _renderer.BeginFrame(kBackground);
  for (int i = 0; i < 4096; ++i) {
    _renderer.DrawSprite(ball, {static_cast<float>(i % 100), static_cast<float>(i % 80)}, {4.f, 4.f}, 0.f,
                         kRed);
  }
  _renderer.FillRect({0.f, 0.f}, {5.f, 5.f}, kBlue);
  _renderer.DrawLine({0.f, 0.f}, {50.f, 50.f}, 2.f, kBlue);
  _renderer.EndFrame();
  EXPECT_EQ(_renderer.batchesThisFrame(), 1);
}

// Threads sharing the target by bands of rows give the pixels of one thread, byte for byte:
// overlapping quads across band edges and the right edge, turned ones, lines, rectangles, text.
TEST(SoftwareRendererThreads, BandsGiveThePixelsOfOneThread) {
  SpriteAtlas atlas;
  AddGeneratedSprites(atlas);
  const Sprite sprites[] = {atlas.Find(GeneratedSprites::kBall), atlas.Find(GeneratedSprites::kParticle),
                            atlas.Find(GeneratedSprites::kBlock)};
  // Neither 203 nor 157 is a multiple of four, so four threads can't get bands of equal whole
  // rows.
  constexpr int kWidth = 203;
  constexpr int kHeight = 157;
  // Both renderers must be drawn by this one lambda. The order in which a call's arguments are
  // evaluated is up to the compiler, so a second copy of the loop could hand out the random
  // numbers differently.
  const auto draw = [&](SoftwareRenderer& renderer) {
    // Seeded anew on each call, which is what makes the two frames the same.
    std::mt19937 random(3);
    // Positions reach 20 pixels beyond the target on each side, so some quads are clipped at the
    // edges and some may miss the target altogether.
    std::uniform_real_distribution<float> x(-20.f, kWidth + 20.f), y(-20.f, kHeight + 20.f), size(1.f, 40.f),
        unit(0.f, 1.f);
    renderer.BeginFrame(kBackground);
    for (int i = 0; i < 3000; ++i) {
      const Color tint{unit(random), unit(random), unit(random), unit(random)};
      // One sprite in five is turned. The extra random number is drawn just for those, which is
      // harmless because both frames take the same path.
      const float turn = i % 5 == 0 ? unit(random) * 360.f : 0.f;
      renderer.DrawSprite(sprites[i % 3], {x(random), y(random)}, {size(random), size(random)}, turn, tint);
      // At i = 0 all three conditions hold. Over 3000 sprites this mixes in 31 rectangles, 34
      // lines and 6 texts.
      if (i % 97 == 0) renderer.FillRect({x(random), y(random)}, {size(random), size(random)}, tint);
      if (i % 89 == 0) renderer.DrawLine({x(random), y(random)}, {x(random), y(random)}, 3.f, tint);
      if (i % 500 == 0) renderer.DrawText("Bands 123", {x(random), y(random)}, 18.f, tint, TextAlign::Left);
    }
    renderer.EndFrame();
  };
  SoftwareRenderer one(atlas, kWidth, kHeight, 1);
  SoftwareRenderer four(atlas, kWidth, kHeight, 4);
  // Asserted first, because with a different number of threads the comparison below could pass
  // without testing the bands.
  ASSERT_EQ(one.threads(), 1);
  ASSERT_EQ(four.threads(), 4);
  draw(one);
  draw(four);
  int differing = 0;
  int drawn = 0;
  const Rgba8 background = ToRgba8(kBackground);
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      const Rgba8 a = one.PixelAt(px, py);
      const Rgba8 b = four.PixelAt(px, py);
      differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
      // Counts the pixels that no longer show the background. Without this, two renderers that
      // drew nothing at all would agree perfectly.
      drawn += a.r != background.r || a.g != background.g || a.b != background.b;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(drawn, kWidth * kHeight / 2) << "the frame is mostly drawn over";
}

// Pixels at which two targets of the same size differ.
int Differing(const SoftwareRenderer& a, const SoftwareRenderer& b) {
  int differing = 0;
  for (int py = 0; py < a.Height(); ++py) {
    for (int px = 0; px < a.Width(); ++px) {
      const Rgba8 p = a.PixelAt(px, py);
      const Rgba8 q = b.PixelAt(px, py);
      differing += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
    }
  }
  return differing;
}

// A frame of far more quads than one chunk holds, translucent and overlapping (the order shows in
// every pixel), the texture changing often from sprites to glyphs and back, so that batches break
// inside chunks and chunks inside batches (text every 2 sprites: more pieces than a frame keeps
// before the threads must catch up).
void DrawBusyFrame(SoftwareRenderer& renderer, const SpriteAtlas& atlas, int textEvery) {
  const Sprite sprites[] = {atlas.Find(GeneratedSprites::kBall), atlas.Find(GeneratedSprites::kParticle),
                            atlas.White()};
  std::mt19937 random(17);
  const auto width = static_cast<float>(renderer.Width());
  const auto height = static_cast<float>(renderer.Height());
  std::uniform_real_distribution<float> x(-10.f, width + 10.f), y(-10.f, height + 10.f), size(2.f, 30.f),
      unit(0.f, 1.f);
  renderer.BeginFrame(kBackground);
  for (int i = 0; i < 6000; ++i) {
    // Alpha stays between 0.3 and 0.9, never opaque, so two overlapping quads drawn in the wrong
    // order give a different colour.
    const Color tint{unit(random), unit(random), unit(random), 0.3f + 0.6f * unit(random)};
    const float turn = i % 7 == 0 ? unit(random) * 360.f : 0.f;
    renderer.DrawSprite(sprites[i % 3], {x(random), y(random)}, {size(random), size(random)}, turn, tint);
    // With textEvery 2 this runs 3000 times and the texture switches there and back at nearly
    // every other sprite. With 999 it runs 7 times, leaving long runs of sprites on one texture.
    if (i % textEvery == 0) renderer.DrawText("8", {x(random), y(random)}, 14.f, tint, TextAlign::Left);
  }
  renderer.EndFrame();
}

// The threads draw chunks while the next are made; whatever the count, in every lane the pieces
// come in order, so every count gives the bytes of one thread.
TEST(SoftwareRendererThreads, ChunksDrawnWhileTheFrameIsMadeGiveThePixelsOfOneThread) {
  SpriteAtlas atlas;
  AddGeneratedSprites(atlas);
  constexpr int kWidth = 181;
  constexpr int kHeight = 263;
  struct Case {
    int threads;
    int textEvery;  // 2: more pieces than a frame keeps at once
  };
  // The rows pair many short batches with two and four threads, and long ones with three and four.
  // The height of 263 divides evenly by none of these counts.
  constexpr Case kCases[] = {{2, 2}, {3, 50}, {4, 2}, {4, 999}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.threads << " threads, text every " << c.textEvery);
    // The reference is made anew for each case because textEvery changes the picture.
    SoftwareRenderer one(atlas, kWidth, kHeight, 1);
    DrawBusyFrame(one, atlas, c.textEvery);
    SoftwareRenderer many(atlas, kWidth, kHeight, c.threads);
    ASSERT_EQ(many.threads(), c.threads);
    // Twice: the second frame reuses the chunks of the first.
    for (int frame = 0; frame < 2; ++frame) {
      DrawBusyFrame(many, atlas, c.textEvery);
      EXPECT_EQ(Differing(one, many), 0);
    }
  }
}

// Opaque rectangles, each column painted again and again from quads far apart in the frame (in
// different chunks, around text): the last one wins in every column.
TEST(SoftwareRendererThreads, LaterQuadsCoverEarlierOnesAcrossChunks) {
  SpriteAtlas atlas;
  constexpr int kWidth = 120;
  constexpr int kHeight = 90;
  constexpr int kRects = 5000;
  // The three channels repeat after 7, 11 and 13 steps, so a colour returns after 1001 rectangles.
  // Painters of one column are multiples of 120 apart, which shares no factor with 1001, so no
  // column gets the same colour twice and an earlier rectangle left on top can't go unnoticed.
  const auto colourOf = [](int i) {
    return Color{static_cast<float>(i % 7) / 6.f, static_cast<float>(i % 11) / 10.f,
                 static_cast<float>(i % 13) / 12.f, 1.f};
  };
  for (const int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    SoftwareRenderer renderer(atlas, kWidth, kHeight, threads);
    renderer.BeginFrame(kBackground);
    for (int i = 0; i < kRects; ++i) {
      renderer.FillRect({static_cast<float>(i % kWidth), 0.f}, {1.f, static_cast<float>(kHeight)},
                        colourOf(i));
      // The last text comes at i = 4800. Rectangles 4880 to 4999 then repaint all 120 columns, so
      // no glyph may show in the final pixels.
      if (i % 300 == 0) renderer.DrawText("W", {0.f, 0.f}, 40.f, kRed, TextAlign::Left);
    }
    renderer.EndFrame();
    for (int column = 0; column < kWidth; ++column) {
      // The largest i below kRects with i % kWidth equal to the column. Column 0 gives 4999 / 120
      // * 120 = 4920; column 100 gives 4899 / 120 * 120 + 100 = 4900, since 5020 would be past the
      // end.
      const int last = (kRects - 1 - column) / kWidth * kWidth + column;
      // Rows near the top, the middle and the bottom, so that the order is checked in more than
      // one thread's share of the target.
      for (const int row : {5, 40, kHeight - 1}) ExpectPixel(renderer, column, row, colourOf(last));
    }
  }
}

// A glyph page that fills up mid-frame is wiped only once what was drawn from it is drawn.
TEST(SoftwareRendererThreads, GlyphPageResetMidFrameKeepsTheTextAlreadyDrawn) {
  SpriteAtlas atlas;
  SoftwareRenderer plain(atlas, 160, 60, 4);
  // Without the font, text measures as zero wide, and both frames would match while proving
  // nothing.
  if (plain.MeasureText("A", 20.f).x == 0.f) GTEST_SKIP() << "DejaVu Sans is not installed";
  const auto frame = [](SoftwareRenderer& renderer, bool fillThePage) {
    renderer.BeginFrame(Color::Black());
    renderer.FillRect({0.f, 0.f}, {160.f, 30.f}, kBlue);
    renderer.DrawText("Ag 42", {5.f, 5.f}, 20.f, kRed, TextAlign::Left);
    // Many large glyphs, more than one page holds: measuring renders them all.
    if (fillThePage) {
      // Fifteen sizes of 26 letters, 390 glyphs in all, while the first text is already part of
      // the frame but the frame is not finished.
      for (int size = 60; size <= 200; size += 10) renderer.MeasureText("QWERTYUIOPASDFGHJKLZXCVBNM", size);
    }
    renderer.FillRect({100.f, 0.f}, {60.f, 60.f}, Color{0.f, 1.f, 0.f, 0.5f});
    // The same string at the same size as before the fill, so its glyphs have to be right again
    // after the page was wiped.
    renderer.DrawText("Ag 42", {5.f, 35.f}, 20.f, Color::White(), TextAlign::Left);
    renderer.EndFrame();
  };
  SoftwareRenderer filled(atlas, 160, 60, 4);
  frame(plain, false);
  frame(filled, true);
  EXPECT_EQ(Differing(plain, filled), 0);
  // The two frames could also agree by both losing the text. On the blue strip red comes from the
  // letters alone, and the scan stops at x = 100, where the green rectangle begins.
  int lit = 0;
  for (int y = 5; y < 30; ++y)
    for (int x = 5; x < 100; ++x) lit += plain.PixelAt(x, y).r > 128;
  EXPECT_GT(lit, 20) << "the text is drawn";
}

// Thread counts changed between frames, or with quads waiting, draw what one thread draws.
TEST(SoftwareRendererThreads, ChangingTheThreadsKeepsThePixels) {
  SpriteAtlas atlas;
  AddGeneratedSprites(atlas);
  SoftwareRenderer one(atlas, 150, 170, 1);
  SoftwareRenderer changing(atlas, 150, 170, 4);
  // Starting from four threads, this shrinks the count, goes down to a single thread, and grows it
  // again twice.
  for (const int threads : {2, 1, 3, 4}) {
    SCOPED_TRACE(threads);
    DrawBusyFrame(one, atlas, 40);
    changing.SetThreads(threads);
    EXPECT_EQ(changing.threads(), threads);
    DrawBusyFrame(changing, atlas, 40);
    EXPECT_EQ(Differing(one, changing), 0);
  }
  // Mid-frame: what was batched is drawn by the old threads first.
  const Sprite ball = atlas.Find(GeneratedSprites::kBall);
  // Both renderers go through the same loop body, so their frames differ in nothing but the
  // SetThreads call.
  for (SoftwareRenderer* renderer : {&one, &changing}) {
    renderer->BeginFrame(kBackground);
    for (int i = 0; i < 2000; ++i)
      renderer->DrawSprite(ball, {static_cast<float>(i % 150), static_cast<float>(i % 170)}, {9.f, 9.f}, 0.f,
                           Color{1.f, 0.5f, 0.f, 0.4f});
    // At this point 2000 translucent sprites have been submitted and the rectangle has not.
    // Sprites lost, drawn twice or drawn after the rectangle would change the blended colours.
    if (renderer == &changing) renderer->SetThreads(2);
    renderer->FillRect({20.f, 20.f}, {50.f, 50.f}, Color{0.f, 0.f, 1.f, 0.5f});
    renderer->EndFrame();
  }
  EXPECT_EQ(Differing(one, changing), 0);
}

// A kept frame and the screenshot are the finished frame, read once the threads are done with it.
TEST(SoftwareRendererThreads, KeptFrameAndScreenshotHoldTheWholeFrame) {
  SpriteAtlas atlas;
  AddGeneratedSprites(atlas);
  SoftwareRenderer one(atlas, 96, 72, 1);
  SoftwareRenderer four(atlas, 96, 72, 4);
  four.SetKeepLastFrame(true);
  DrawBusyFrame(one, atlas, 100);
  DrawBusyFrame(four, atlas, 100);
  // The process id keeps test runs in parallel apart. The folder isn't created here, so
  // SaveScreenshot has to create it.
  const auto file =
      std::filesystem::temp_directory_path() / ("vellomar_kept_" + std::to_string(::getpid()) + "/frame.png");
  ASSERT_TRUE(four.SaveScreenshot(file));
  SDL_Surface* rgba = LoadRgba(file);
  ASSERT_NE(rgba, nullptr) << IMG_GetError();
  int differing = 0;
  for (int y = 0; y < 72; ++y) {
    for (int x = 0; x < 96; ++x) {
      // Rows are stepped by pitch rather than by 96 * 4, because SDL may pad the end of a row.
      const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
      const Rgba8 want = one.PixelAt(x, y);
      differing += p[0] != want.r || p[1] != want.g || p[2] != want.b;
    }
  }
  SDL_FreeSurface(rgba);
  // Removes the folder made for this process, not the shared temporary directory. It comes before
  // the expectations, which don't need the file any more.
  std::filesystem::remove_all(file.parent_path());
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(Differing(one, four), 0);
}

// Once the chunks and the glyphs of a frame exist, drawing it again allocates nothing, with the
// threads drawing it while it is made.
TEST(SoftwareRendererThreads, WarmFramesAllocateNothing) {
  if (!AllocationCount::kCounting) GTEST_SKIP() << "allocations are not counted in sanitizer builds";
  SpriteAtlas atlas;
  AddGeneratedSprites(atlas);
  for (const int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    SoftwareRenderer renderer(atlas, 128, 128, threads);
    // The warm-up frame. The later ones repeat it exactly, with the same seed and textEvery, so
    // they need no new glyph and no more room than it did.
    DrawBusyFrame(renderer, atlas, 2);
    const int64_t before = AllocationCount::Now();
    for (int frame = 0; frame < 3; ++frame) DrawBusyFrame(renderer, atlas, 2);
    EXPECT_EQ(AllocationCount::Now() - before, 0);
  }
}

TEST_F(SoftwareRendererTest, SpriteAddedAfterTheFirstFrameIsDrawn) {
  // The empty frame matters: it lets the renderer work with the atlas before the sprite exists, so
  // the second frame fails if the renderer keeps to the atlas contents it saw first.
  _renderer.BeginFrame(kBackground);
  _renderer.EndFrame();
  const Sprite late = _atlas.AddGenerated("late", 8, 8, [](int, int, int, int) {
    return Color{0.f, 1.f, 0.f, 1.f};
  });
  _renderer.BeginFrame(kBackground);
  _renderer.DrawSprite(late, {50.f, 40.f}, {10.f, 10.f}, 0.f, Color::White());
  _renderer.EndFrame();
  ExpectPixel(50, 40, Color{0.f, 1.f, 0.f, 1.f});
}

TEST_F(SoftwareRendererTest, TextDrawsInItsColourInsideItsMeasuredBox) {
  const Vec2 size = _renderer.MeasureText("HH", 24.f);
  if (size.x == 0.f) GTEST_SKIP() << "DejaVu Sans is not installed";
  EXPECT_GT(size.x, 10.f);
  EXPECT_GE(size.y, 24.f);
  // The box of several lines is as wide as its widest line, here "HH", and as high as the lines
  // together.
  const Vec2 two = _renderer.MeasureText("HH\nH", 24.f);
  EXPECT_FLOAT_EQ(two.x, size.x);
  EXPECT_FLOAT_EQ(two.y, size.y * 2.f);

  _renderer.BeginFrame(Color::Black());
  _renderer.DrawText("HH", {50.f, 10.f}, 24.f, kRed, TextAlign::Center);
  _renderer.EndFrame();
  int lit = 0;
  int outside = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 100; ++x) {
      const Rgba8 p = _renderer.PixelAt(x, y);
      // On black, red above zero marks a text pixel, faint edges included. Green must then be
      // zero, as the glyph takes its colour from the tint alone.
      if (p.r == 0) continue;
      EXPECT_EQ(p.g, 0);
      // With TextAlign::Center the given x is the middle of the text and y its top. One pixel of
      // slack is allowed at the left and right but none above.
      const bool inBox =
          x >= 50.f - size.x / 2 - 1 && x <= 50.f + size.x / 2 + 1 && y >= 10 && y <= 10 + size.y;
      if (inBox)
        ++lit;
      else
        ++outside;
    }
  }
  EXPECT_GT(lit, 20);
  EXPECT_EQ(outside, 0);
}

TEST(SoftwareRendererScreenshot, WritesAReadablePngOfTheFrame) {
  SpriteAtlas atlas;
  SoftwareRenderer renderer(atlas, 64, 48);
  renderer.BeginFrame(Color::Black());
  renderer.FillRect({0.f, 0.f}, {32.f, 48.f}, kRed);
  renderer.EndFrame();

  const auto file =
      std::filesystem::temp_directory_path() / ("vellomar_shot_" + std::to_string(::getpid()) + "/a.png");
  ASSERT_TRUE(renderer.SaveScreenshot(file));
  SDL_Surface* rgba = LoadRgba(file);
  ASSERT_NE(rgba, nullptr) << IMG_GetError();
  EXPECT_EQ(rgba->w, 64);
  EXPECT_EQ(rgba->h, 48);
  // Both probes are in row 10, at x = 5 and x = 50, on either side of the edge at x = 32 where the
  // red rectangle ends.
  const auto* left = static_cast<const uint8_t*>(rgba->pixels) + 10 * rgba->pitch + 5 * 4;
  const auto* right = static_cast<const uint8_t*>(rgba->pixels) + 10 * rgba->pitch + 50 * 4;
  EXPECT_EQ(left[0], 255);
  EXPECT_EQ(left[2], 0);
  EXPECT_EQ(right[0], 0);
  SDL_FreeSurface(rgba);
  std::filesystem::remove_all(file.parent_path());
}

TEST(SoftwareRendererScreenshot, UnwritablePathFailsWithALogLine) {
  LogCapture capture;
  SpriteAtlas atlas;
  SoftwareRenderer renderer(atlas, 8, 8);
  renderer.BeginFrame(Color::Black());
  renderer.EndFrame();
  // On Linux /proc is made by the kernel and takes no new folders, not even from root, so this
  // fails whichever user runs the test.
  EXPECT_FALSE(renderer.SaveScreenshot("/proc/vellomar-cannot-write-here/shot.png"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "shot.png"));
}

TEST(SoftwareRendererScreenshot, ZeroSizeTargetDrawsNothingAndSaysSo) {
  for (const int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    // Made before the renderer, because the error is logged while the renderer is being
    // constructed.
    LogCapture capture;
    SpriteAtlas atlas;
    SoftwareRenderer renderer(atlas, 0, 10, threads);
    EXPECT_FALSE(renderer.Draws());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "positive size"));
    // A renderer without a target must still accept complete frames, and more than one, with
    // either number of threads.
    for (int frame = 0; frame < 2; ++frame) {
      renderer.BeginFrame(Color::Black());
      renderer.FillRect({0.f, 0.f}, {5.f, 5.f}, kRed);
      renderer.DrawText("no target", {0.f, 0.f}, 12.f, kRed, TextAlign::Left);
      renderer.EndFrame();
    }
    EXPECT_FALSE(renderer.SaveScreenshot(std::filesystem::temp_directory_path() / "vellomar_never.png"));
    // Reading a target with no columns is allowed and gives a pixel with alpha 0.
    EXPECT_EQ(renderer.PixelAt(0, 0).a, 0);
  }
}

}  // namespace
}  // namespace vellomar
