/*
 * Runs small scenes through the frame loop and reads drawn pixels back, to pin down what ends up
 * on top, where it stands and how long effects live. A test puts objects in the scene, RunFrames
 * advances them and has the render system draw into a software renderer, and the pixel checks look
 * at the result. The fixture owns scene, loop, atlas and renderer, so a test can change a
 * component between frames and compare the next picture. The particle tests count in frames of
 * 1/60 s. One test swaps in a renderer that draws nothing.
 */
#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/draw_profile.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/gradient.h"
#include "platform/render/line_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/software_renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "support/allocation_count.h"
#include "support/assert_recorder.h"
#include "support/expect_pixel.h"

namespace vellomar {
namespace {

constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
constexpr Color kBlue{0.f, 0.f, 1.f, 1.f};
constexpr Color kGreen{0.f, 1.f, 0.f, 1.f};
constexpr Color kBackground{0.f, 0.f, 0.f, 1.f};

// 100 × 200 pixels showing 10 × 20 world units: 10 pixels per unit, the world origin at
// pixel (50, 100).
class RenderSystemTest : public ::testing::Test {
 protected:
  // Time is static and so shared by the tests of the whole program; it is reset before the scene
  // exists, so that a time scale left by another test does not carry over.
  RenderSystemTest() {
    Time::Reset();
    AddGeneratedSprites(_atlas);
    _system = &RenderSystem::Install(_scene, _renderer, _atlas);
    GameObject& cameraObject = _scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    _camera = &cameraObject.AddComponent<Camera>();
    _camera->backgroundColor = kBackground;
  }
  // The destructor body runs before the members are destroyed, so the components go while the
  // renderer, the atlas and the scene itself still stand.
  ~RenderSystemTest() override { _scene.DestroyAll(); }

  // Makes a coloured square centred on the position; at 10 pixels per unit, scale 2 is 20 pixels
  // wide. The sorting order is set after AddComponent, when the sprite is already part of an
  // active object, so the system must not rely on the order a sprite had when it was added.
  SpriteRenderer& Square(const char* name, Vec2 position, Color color, int order, float scale = 2.f) {
    GameObject& object = _scene.CreateObject(name);
    object.transform().SetPosition({position.x, position.y, 0.f});
    object.transform().SetLocalScale({scale, scale, 1.f});
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sprite = _atlas.Find(GeneratedSprites::kSquare);
    sprite.color = color;
    sprite.sortingOrder = order;
    return sprite;
  }

  void ExpectPixel(int x, int y, const Color& expected) { vellomar::ExpectPixel(_renderer, x, y, expected); }

  // Declaration order matters: the renderer is built from the atlas and the loop from the scene,
  // so each has to come after what it is given.
  SpriteAtlas _atlas;
  SoftwareRenderer _renderer{_atlas, 100, 200};
  Scene _scene;
  FrameLoop _loop{_scene};
  RenderSystem* _system = nullptr;
  Camera* _camera = nullptr;
};

TEST_F(RenderSystemTest, SpritesStandWhereTheirTransformsAre) {
  Square("a", {2.f, 3.f}, kRed, 0);
  Square("b", {-3.f, -5.f}, kBlue, 0, 1.f);
  _loop.RunFrames(1);
  // (2, 3) is pixel (70, 70); scale 2 makes it 20 pixels wide.
  ExpectPixel(70, 70, kRed);
  // The square covers pixels 60 to 80 both ways: 61 and 79 lie just inside it, 58 and 82 just
  // outside.
  ExpectPixel(61, 61, kRed);
  ExpectPixel(79, 79, kRed);
  ExpectPixel(58, 70, kBackground);
  ExpectPixel(82, 70, kBackground);
  // (-3, -5) is pixel (50 - 30, 100 + 50). Scale 1 covers x from 15 to 25, so 26 is background.
  ExpectPixel(20, 150, kBlue);
  ExpectPixel(26, 150, kBackground);
}

TEST_F(RenderSystemTest, SortingOrderDecidesWhatIsOnTop) {
  struct Case {
    int firstOrder;
    int secondOrder;
    Color expected;
  };
  // The first square is made (and enabled) before the second; equal orders keep that order.
  const Case cases[] = {{1, 0, kRed}, {0, 1, kBlue}, {0, 0, kBlue}, {-5, -6, kRed}, {3, 3, kBlue}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firstOrder << " vs " << c.secondOrder);
    SpriteRenderer& first = Square("first", {0.f, 0.f}, kRed, c.firstOrder);
    SpriteRenderer& second = Square("second", {0.5f, 0.f}, kBlue, c.secondOrder);
    _loop.RunFrames(1);
    // The first square covers x from 40 to 60 and the second from 45 to 65, so 52 lies in both and
    // shows whichever was drawn last.
    ExpectPixel(52, 100, c.expected);
    // Both squares go and a frame runs before the next case, or the squares of this one would
    // still cover the pixel under test.
    _scene.Destroy(first.gameObject());
    _scene.Destroy(second.gameObject());
    _loop.RunFrames(1);
    EXPECT_EQ(_system->drawableCount(), 0);
  }
}

TEST_F(RenderSystemTest, ChangedOrderAndRemovalsAreSortedAgain) {
  std::vector<SpriteRenderer*> squares;
  // All six lie on the same spot with order i, even ones red and odd ones blue, so the middle
  // pixel tells whether the top one is even or odd.
  for (int i = 0; i < 6; ++i) squares.push_back(&Square("s", {0.f, 0.f}, i % 2 ? kBlue : kRed, i));
  _loop.RunFrames(1);
  ExpectPixel(50, 100, kBlue);  // order 5 on top
  squares[5]->SetEnabled(false);
  _loop.RunFrames(1);
  ExpectPixel(50, 100, kRed);  // order 4
  // Only the field changes and the system is not told, so the next frame has to notice the new
  // order by itself. Square 1 is blue and passes the red square of order 4.
  squares[1]->sortingOrder = 10;
  _loop.RunFrames(1);
  ExpectPixel(50, 100, kBlue);
  squares[0]->color = kGreen;
  squares[0]->sortingOrder = 11;
  _loop.RunFrames(1);
  ExpectPixel(50, 100, kGreen);
}

// Drawables come and go between frames (pooled balls and effects do every frame): the one on top
// is always the highest order, on a tie the one enabled last.
TEST_F(RenderSystemTest, DrawablesEnabledAndDisabledBetweenFramesKeepTheDrawingOrder) {
  constexpr int kSquares = 9;
  std::vector<SpriteRenderer*> squares;
  // The test's own model of the tie rule: the clock value at which each square was last enabled. A
  // larger value means later, so it wins among equal orders.
  std::vector<uint64_t> enabledAt(kSquares, 0);
  uint64_t clock = 0;
  for (int i = 0; i < kSquares; ++i) {
    // Red and green differ for each square, so the colour of the middle pixel names the one on
    // top. The order i % 3 puts three squares on each of three orders, which makes ties common.
    squares.push_back(&Square("s", {0.f, 0.f}, Color{i / 8.f, 1.f - i / 8.f, 0.5f, 1.f}, i % 3));
    enabledAt[static_cast<size_t>(i)] = ++clock;
  }
  std::mt19937 random(3);
  for (int frame = 0; frame < 40; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    for (int change = 0; change < 3; ++change) {
      const auto which = static_cast<size_t>(random() % kSquares);
      // One square can be picked twice in a frame. If it was enabled, it goes off and on again and
      // gets a new stamp, so it must move behind its equals in the list even though no frame saw
      // it disabled.
      squares[which]->SetEnabled(!squares[which]->enabled());
      if (squares[which]->enabled()) enabledAt[which] = ++clock;
    }
    _loop.RunFrames(1);
    const SpriteRenderer* top = nullptr;
    for (size_t i = 0; i < squares.size(); ++i) {
      const SpriteRenderer* square = squares[i];
      if (!square->enabled()) continue;
      // Works out the expected winner without the system's list: a higher order wins outright, an
      // equal one only with a later stamp. The find turns the current winner back into its index
      // to look up that stamp.
      if (top == nullptr || square->sortingOrder > top->sortingOrder ||
          (square->sortingOrder == top->sortingOrder &&
           enabledAt[i] > enabledAt[static_cast<size_t>(std::find(squares.begin(), squares.end(), top) -
                                                        squares.begin())]))
        top = square;
    }
    ExpectPixel(50, 100, top != nullptr ? top->color : kBackground);
    const auto enabled = std::count_if(squares.begin(), squares.end(), [](auto* s) { return s->enabled(); });
    EXPECT_EQ(_system->drawableCount(), enabled);
  }
}

TEST_F(RenderSystemTest, InactiveOrDisabledSpritesAreNotDrawn) {
  SpriteRenderer& sprite = Square("a", {0.f, 0.f}, kRed, 0);
  // The object's active state and the component's enabled state are separate switches, and either
  // one alone must take the sprite out of the picture.
  sprite.gameObject().SetActive(false);
  _loop.RunFrames(1);
  ExpectPixel(50, 100, kBackground);
  sprite.gameObject().SetActive(true);
  _loop.RunFrames(1);
  ExpectPixel(50, 100, kRed);
  sprite.SetEnabled(false);
  _loop.RunFrames(1);
  ExpectPixel(50, 100, kBackground);
}

TEST_F(RenderSystemTest, ClonedSpriteKeepsItsLookAndIsDrawnToo) {
  SpriteRenderer& original = Square("a", {-2.f, 0.f}, kRed, 2);
  SpriteRenderer& copy = _scene.Instantiate(original);
  EXPECT_EQ(copy.color, kRed);
  EXPECT_EQ(copy.sortingOrder, 2);
  EXPECT_EQ(copy.sprite.id, original.sprite.id);
  // Moved apart, the two squares can be seen separately, at x = 50 - 20 and x = 50 + 20.
  copy.transform().SetPosition({2.f, 0.f, 0.f});
  _loop.RunFrames(1);
  ExpectPixel(30, 100, kRed);
  ExpectPixel(70, 100, kRed);
  EXPECT_EQ(_system->drawableCount(), 2);
}

TEST_F(RenderSystemTest, GradientMaterialColoursSpritesByWhereTheyStand) {
  auto material = std::make_shared<Material>();
  material->SetTexture(
      Material::kGradientTextureProperty,
      std::make_shared<const Texture2D>(Texture2D::FromGradient(Gradient({{0.f, kRed}, {1.f, kBlue}}), 256)));
  SpriteRenderer& left = Square("left", {-4.f, 0.f}, Color::White(), 0, 1.f);
  SpriteRenderer& right = Square("right", {4.f, 0.f}, Color::White(), 0, 1.f);
  Square("plain", {0.f, 5.f}, kGreen, 0, 1.f);
  // Both sprites share one material, yet each must show its own part of the gradient. They are
  // white, so the expected colours are the gradient's own; the square without a material keeps its
  // green.
  left.material = material;
  right.material = material;
  _loop.RunFrames(1);
  // x = -4 is a tenth of the way across the screen, x = 4 nine tenths.
  ExpectPixel(10, 100, Lerp(kRed, kBlue, 0.1f));
  ExpectPixel(90, 100, Lerp(kRed, kBlue, 0.9f));
  ExpectPixel(50, 50, kGreen);
}

TEST_F(RenderSystemTest, LinesFollowTheirPointsInWorldOrLocalSpace) {
  GameObject& object = _scene.CreateObject("guide");
  object.transform().SetPosition({0.f, 5.f, 0.f});
  auto& world = object.AddComponent<LineRenderer>();
  // The object stands at (0, 5), but these points are taken as world points, so the line is
  // expected at y = 0, pixel row 100, and not at row 50.
  world.SetPositionCount(2);
  world.SetPosition(0, {-3.f, 0.f, 0.f});
  world.SetPosition(1, {3.f, 0.f, 0.f});
  world.width = 0.6f;
  world.color = kRed;
  auto& local = _scene.CreateObject("local", &object.transform()).AddComponent<LineRenderer>();
  local.useWorldSpace = false;
  local.SetPositions({{0.f, 0.f, 0.f}, {0.f, 2.f, 0.f}, {2.f, 2.f, 0.f}});
  local.width = 0.4f;
  local.color = kBlue;
  _loop.RunFrames(1);

  // Width 0.6 is 6 pixels, rows 97 to 103, which puts 102 inside and 105 outside. The line ends at
  // x = 3, pixel 80, so 85 is past it.
  ExpectPixel(40, 100, kRed);
  ExpectPixel(40, 102, kRed);
  ExpectPixel(40, 105, kBackground);
  ExpectPixel(85, 100, kBackground);
  // The local line starts at the parent's (0, 5) = pixel (50, 50) and turns right at (0, 7).
  ExpectPixel(50, 40, kBlue);
  // The corner is at pixel (50, 30) and the line runs on to (70, 30); (60, 40) lies in the open
  // angle below it and has to stay empty.
  ExpectPixel(60, 30, kBlue);
  ExpectPixel(60, 40, kBackground);
}

TEST_F(RenderSystemTest, APointPastTheLineIsAMistakeThatChangesNothing) {
  auto& line = _scene.CreateObject("guide").AddComponent<LineRenderer>();
  line.SetPositions({{1.f, 2.f, 0.f}, {3.f, 4.f, 0.f}});
  // Three calls below are out of range: index 2, index -1 and index 7. Each must report one
  // failure where asserts are compiled in; without them the calls still have to leave both points
  // alone and read as zero.
  const AssertRecorder asserts;
  line.SetPosition(2, {9.f, 9.f, 0.f});
  line.SetPosition(-1, {9.f, 9.f, 0.f});
  EXPECT_EQ(line.GetPosition(7), Vec3::Zero());
  EXPECT_EQ(asserts.failures(), VM_ASSERTS_ENABLED ? 3 : 0);
  ASSERT_EQ(line.positionCount(), 2);
  EXPECT_EQ(line.GetPosition(0), (Vec3{1.f, 2.f, 0.f}));
  EXPECT_EQ(line.GetPosition(1), (Vec3{3.f, 4.f, 0.f}));
}

TEST_F(RenderSystemTest, LayersDrawAfterTheWorldInTheirOrder) {
  // Fills a square of 20 x 20 renderer pixels from its top left corner. It ignores the projection,
  // so the camera has no say in where it lands.
  struct Fill final : IDrawLayer {
    Color color;
    Vec2 topLeft;
    explicit Fill(Color c, Vec2 at) : color(c), topLeft(at) {}
    void Draw(Renderer& renderer, const OrthographicProjection&) override {
      renderer.FillRect(topLeft, {20.f, 20.f}, color);
    }
  };
  Square("world", {0.f, 0.f}, kRed, 1000);
  Fill top(kGreen, {45.f, 95.f});
  Fill under(kBlue, {40.f, 90.f});
  // The layer with the higher number is added first, so the number and not the order of adding
  // must decide. The top one covers (45, 95) to (65, 115) and the other (40, 90) to (60, 110):
  // (42, 92) belongs to the lower layer alone, while (58, 108) is in both.
  _system->AddLayer(top, 2);
  _system->AddLayer(under, 1);
  _loop.RunFrames(1);
  ExpectPixel(50, 100, kGreen);
  ExpectPixel(42, 92, kBlue);
  ExpectPixel(58, 108, kGreen);
  _system->RemoveLayer(top);
  _loop.RunFrames(1);
  ExpectPixel(50, 100, kBlue);
}

TEST_F(RenderSystemTest, CameraConvertsScreenPointsAtTheRendererSize) {
  _camera->transform().SetPosition({1.f, -2.f, -10.f});
  _loop.RunFrames(1);
  EXPECT_EQ(_camera->pixelWidth(), 100);
  EXPECT_EQ(_camera->pixelHeight(), 200);
  // Pixel (0, 0) is the bottom left corner, half the 10 x 20 view away from the camera: x = 1 - 5
  // and y = -2 - 10.
  const Vec3 world = _camera->ScreenToWorldPoint({0.f, 0.f, 10.f});
  EXPECT_FLOAT_EQ(world.x, -4.f);
  EXPECT_FLOAT_EQ(world.y, -12.f);
  EXPECT_FLOAT_EQ(world.z, 0.f);
  const Vec3 screen = _camera->WorldToScreenPoint({1.f, -2.f, 0.f});
  EXPECT_FLOAT_EQ(screen.x, 50.f);
  EXPECT_FLOAT_EQ(screen.y, 100.f);
  // The camera's position moves what is drawn.
  Square("a", {1.f, -2.f}, kRed, 0);
  _loop.RunFrames(1);
  ExpectPixel(50, 100, kRed);
}

TEST_F(RenderSystemTest, NothingIsDrawnWhileDrawingIsOff) {
  SpriteRenderer& sprite = Square("a", {0.f, 0.f}, kRed, 0);
  _loop.RunFrames(1);
  // Only the loop's own drawing is switched off. The renderer keeps its last picture, which is why
  // the pixel stays red, and a direct DrawFrame call still draws.
  _system->SetDrawing(false);
  sprite.color = kBlue;
  _loop.RunFrames(1);
  ExpectPixel(50, 100, kRed);
  _system->DrawFrame();
  ExpectPixel(50, 100, kBlue);
}

// Headless play draws no frame, and effects come and go every frame: the holes they leave must
// still be closed, or the list grows without end (and allocates as it grows).
TEST_F(RenderSystemTest, UndrawnSceneKeepsItsListAsLongAsTheMostEverEnabled) {
  if (!AllocationCount::kCounting) GTEST_SKIP() << "allocations are not counted in sanitizer builds";
  constexpr int kSquares = 64;
  std::vector<SpriteRenderer*> squares;
  for (int i = 0; i < kSquares; ++i) squares.push_back(&Square("s", {0.f, 0.f}, kRed, i % 4));
  _system->SetDrawing(false);
  std::mt19937 random(7);
  // Flips 16 randomly picked squares a frame, so squares leave and rejoin the list before each
  // frame runs.
  const auto churn = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      for (int change = 0; change < 16; ++change) {
        SpriteRenderer& square = *squares[random() % kSquares];
        square.SetEnabled(!square.enabled());
      }
      _loop.RunFrames(1);
    }
  };
  // The first run lets the lists grow to the size they need. After it the count is taken, and 5000
  // further frames may not allocate even once.
  churn(200);
  const int64_t before = AllocationCount::Now();
  churn(5000);
  EXPECT_EQ(AllocationCount::Now() - before, 0);
  const auto enabled = std::count_if(squares.begin(), squares.end(), [](auto* s) { return s->enabled(); });
  EXPECT_EQ(_system->drawableCount(), enabled);
  // Drawn again, the list is in order: the last enabled of the highest order is on top.
  for (SpriteRenderer* square : squares) square->SetEnabled(false);
  squares[5]->color = kBlue;   // order 1
  squares[7]->color = kGreen;  // order 3
  squares[5]->SetEnabled(true);
  squares[3]->SetEnabled(true);  // order 3, enabled before 7
  squares[7]->SetEnabled(true);
  // Drawing by the loop is still off, so the frame is asked for directly. Squares 3 and 7 tie on
  // order 3 and the later one wins; blue square 5 has only order 1.
  _system->DrawFrame();
  ExpectPixel(50, 100, kGreen);
}

TEST(RenderSystemHeadless, NullRendererDrawsNothingButSizesTheCamera) {
  Time::Reset();
  SpriteAtlas atlas;
  NullRenderer renderer(720, 1280);
  Scene scene;
  RenderSystem::Install(scene, renderer, atlas);
  Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
  auto& sprite = scene.CreateObject("s").AddComponent<SpriteRenderer>();
  sprite.sprite = atlas.White();
  FrameLoop loop(scene);
  // The camera never gets a size from the test; it has to take on the 720 x 1280 of the renderer
  // while the frames run, although nothing is drawn.
  loop.RunFrames(2);
  EXPECT_EQ(camera.pixelWidth(), 720);
  EXPECT_EQ(camera.pixelHeight(), 1280);
  scene.DestroyAll();
}

class ParticleSystemTest : public RenderSystemTest {
 protected:
  // Makes an effect that throws out 16 particles at once when it is activated. With the default
  // lifetime of 0.3 s the cycle lasts 0.5 s, which leaves a stretch where the effect still plays
  // but has no particles; several tests rest on that gap.
  ParticleSystem& Burst(bool loop, float lifetime = 0.3f, float speed = 10.f, float gravity = 0.f) {
    // Set up while inactive, as a pooled effect's template is, so activation plays it.
    GameObject& object = _scene.CreateObject("vfx");
    object.SetActive(false);
    auto& particles = object.AddComponent<ParticleSystem>();
    // The cycle is never shorter than the lifetime, so an effect that plays once does not end
    // before its particles: a lifetime of 2 s gives a cycle of 2 s.
    particles.main.duration = std::max(0.5f, lifetime);
    particles.main.loop = loop;
    particles.main.startLifetime = lifetime;
    particles.main.startSpeed = speed;
    particles.main.gravityModifier = gravity;
    particles.main.startSize = 1.f;
    particles.main.startColor = kGreen;
    particles.burstCount = 16;
    object.SetActive(true);
    return particles;
  }
};

TEST_F(ParticleSystemTest, BurstPlaysForItsDurationThenStops) {
  ParticleSystem& particles = Burst(false);
  EXPECT_TRUE(particles.isPlaying()) << "plays when its object becomes active";
  EXPECT_EQ(particles.particleCount(), 16);
  _loop.RunFrames(6);  // 0.1 s: particles spread out from the centre
  EXPECT_TRUE(particles.isPlaying());
  int lit = 0;
  for (int y = 60; y < 140; ++y)
    for (int x = 10; x < 90; ++x) lit += _renderer.PixelAt(x, y).g > 0 ? 1 : 0;
  // More lit pixels than particles: each is one unit, 10 pixels, wide at the start and they have
  // spread out.
  EXPECT_GT(lit, 16);
  _loop.RunFrames(30);  // 0.6 s in all: past its duration, every particle dead
  EXPECT_FALSE(particles.isPlaying());
  EXPECT_EQ(particles.particleCount(), 0);
  ExpectPixel(50, 100, kBackground);
  // Playing again after the end has to begin a new cycle at time 0 and not go on from where the
  // old one stopped.
  particles.Play();
  EXPECT_TRUE(particles.isPlaying());
  EXPECT_FLOAT_EQ(particles.time(), 0.f);
}

TEST_F(ParticleSystemTest, ParticlesDieOneByOneAtTheirOwnLifetimes) {
  // Lifetimes lie between 70 % and 100 % of the start lifetime of 0.3 s.
  ParticleSystem& particles = Burst(false);
  // The shortest lifetime is 0.7 x 0.3 = 0.21 s, a little more than these 12 frames.
  _loop.RunFrames(12);  // 0.2 s: none has reached its lifetime
  EXPECT_EQ(particles.particleCount(), 16);
  int previous = particles.particleCount();
  bool someDiedAlone = false;
  for (int frame = 12; frame < 18; ++frame) {
    _loop.RunFrames(1);
    EXPECT_LE(particles.particleCount(), previous) << "a dead particle came back at frame " << frame;
    // A count strictly between 0 and 16 at any of the six frames shows that the deaths are spread
    // out.
    someDiedAlone |= particles.particleCount() > 0 && particles.particleCount() < 16;
    previous = particles.particleCount();
  }
  EXPECT_TRUE(someDiedAlone) << "the burst died at once instead of particle by particle";
  _loop.RunFrames(1);  // 0.317 s: past every lifetime
  EXPECT_EQ(particles.particleCount(), 0);
  EXPECT_TRUE(particles.isPlaying()) << "the cycle of 0.5 s goes on";
}

TEST_F(ParticleSystemTest, ABurstFliesOutAllAround) {
  Burst(false);
  _loop.RunFrames(6);  // 0.1 s at 5 to 10 units a second: 5 to 10 pixels out from (50, 100)
  // Counts lit pixels by quarter, with 1 added for the right half and 2 for the lower half: pixel
  // (60, 90) goes to 0 + 1 = 1.
  int quarters[4] = {0, 0, 0, 0};
  for (int y = 85; y < 115; ++y)
    for (int x = 35; x < 65; ++x)
      if (_renderer.PixelAt(x, y).g > 0) ++quarters[(x < 50 ? 0 : 1) + (y < 100 ? 0 : 2)];
  for (const int lit : quarters) EXPECT_GT(lit, 0);
  ExpectPixel(50, 100, kBackground);
}

TEST_F(ParticleSystemTest, SimulateMovesTheEffectOnBeyondTheGameClock) {
  ParticleSystem& particles = Burst(false);
  // Simulate takes seconds and runs no frame of the loop, so the effect moves on while the rest of
  // the scene stands still.
  particles.Simulate(0.35f);  // past every lifetime, not past the cycle of 0.5 s
  EXPECT_EQ(particles.particleCount(), 0);
  EXPECT_TRUE(particles.isPlaying());
  EXPECT_NEAR(particles.time(), 0.35f, 1e-6f);
  _loop.RunFrames(9);  // 0.15 s more ends the cycle
  EXPECT_FALSE(particles.isPlaying());
}

TEST_F(ParticleSystemTest, TheLongestLivedParticlesLastUntilTheStartLifetime) {
  // Lifetimes reach up to the whole start lifetime: among thousands, some are still alive a
  // moment before it, and none at it, whether looping or not.
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    ParticleSystem& particles = Burst(loop);
    particles.burstCount = 4000;
    // 0.0006 s remain of a lifetime range of 0.21 to 0.3 s. Spread evenly, about 0.0006 / 0.09 =
    // 0.7 % of 4000, some 27 particles, would be alive, well between the bounds of 0 and 100.
    particles.Simulate(0.2994f);
    EXPECT_GT(particles.particleCount(), 0);
    EXPECT_LT(particles.particleCount(), 100);
    // Simulate adds to the time already played: 0.2994 + 0.0006 reaches the full 0.3 s.
    particles.Simulate(0.0006f);
    EXPECT_EQ(particles.particleCount(), 0);
    EXPECT_TRUE(particles.isPlaying()) << "the cycle of 0.5 s goes on";
  }
}

TEST_F(ParticleSystemTest, ParticlesFallUnderGravity) {
  // Standing still at the origin, pulled down at 9.81: half a second later they are
  // 0.5 x 9.81 x 0.25 = 1.23 units, 12 pixels, below where they were born.
  Burst(false, 2.f, 0.f, 1.f);
  // 30 frames are 0.5 s, and the shortest lifetime here is 0.7 x 2 = 1.4 s, so all particles are
  // still alive.
  _loop.RunFrames(30);
  // Faded to about 70 % by then.
  EXPECT_GT(_renderer.PixelAt(50, 112).g, 127);
  ExpectPixel(50, 100, kBackground);
}

TEST_F(ParticleSystemTest, LoopingBurstKeepsPlayingUntilStopped) {
  ParticleSystem& particles = Burst(true);
  // 120 frames are 2 s, exactly four cycles. On that edge rounding can fall either way, so the
  // particles are counted only five frames later. The time must start over with each cycle and
  // stay below 0.5.
  _loop.RunFrames(120);
  EXPECT_TRUE(particles.isPlaying());
  EXPECT_LT(particles.time(), 0.5f);
  _loop.RunFrames(5);  // 0.08 s into the fifth cycle: its own burst, all alive
  EXPECT_EQ(particles.particleCount(), 16);
  particles.Stop();
  // Half a second is longer than any particle of the last burst can live, so nothing is left that
  // could keep the effect playing.
  _loop.RunFrames(30);
  EXPECT_FALSE(particles.isPlaying());
}

TEST_F(ParticleSystemTest, StandsStillWhileTimeIsStopped) {
  ParticleSystem& particles = Burst(false);
  _loop.RunFrames(3);
  const float before = particles.time();
  // The frames still run, but with a time scale of 0 they add no game time. Without it, 120 frames
  // would play the 0.5 s effect to its end four times over.
  Time::SetTimeScale(0.f);
  _loop.RunFrames(120);
  EXPECT_FLOAT_EQ(particles.time(), before);
  EXPECT_TRUE(particles.isPlaying());
  Time::SetTimeScale(1.f);
  _loop.RunFrames(60);
  EXPECT_FALSE(particles.isPlaying());
}

TEST_F(ParticleSystemTest, DeactivatedEffectClearsAndReplaysOnActivation) {
  ParticleSystem& particles = Burst(false);
  // Switching the object off ends the effect at once, and the next activation begins a fresh burst
  // of 16.
  particles.gameObject().SetActive(false);
  EXPECT_FALSE(particles.isPlaying());
  particles.gameObject().SetActive(true);
  EXPECT_TRUE(particles.isPlaying());
  EXPECT_EQ(particles.particleCount(), 16);

  // The flag has to be looked at on each activation, not just the first: this effect has already
  // played twice.
  particles.main.playOnAwake = false;
  particles.gameObject().SetActive(false);
  particles.gameObject().SetActive(true);
  EXPECT_FALSE(particles.isPlaying());
}

}  // namespace
}  // namespace vellomar

namespace vellomar {
namespace {

// The stage timer: frames drawn with it on look exactly as without it, their time lands in the
// stages that drew, and with it off the frame stays one batch.
TEST_F(ParticleSystemTest, StageTimerSplitsTheFrameWithoutChangingIt) {
  Square("under", {-1.f, 0.f}, kRed, 0);
  Burst(true);
  // The effect must sort between the two squares, or the frame would not change stage twice and
  // the batch count below would differ.
  Square("over", {1.f, 0.f}, kBlue, 10);
  _loop.RunFrames(3);
  std::vector<Rgba8> plain;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 100; ++x) plain.push_back(_renderer.PixelAt(x, y));
  EXPECT_EQ(_renderer.batchesThisFrame(), 1);

  DrawProfile profile;
  _renderer.SetProfile(&profile);
  // DrawFrame is called directly, so no time passes and the particles stay where they were; only
  // then can the picture be compared pixel by pixel with the one taken before.
  _system->DrawFrame();
  _system->DrawFrame();
  // Sprite, effect, sprite: each stage change draws its batch.
  EXPECT_EQ(_renderer.batchesThisFrame(), 3);
  // The profile is a local variable and the renderer outlives it, so the pointer is taken back
  // before the test ends.
  _renderer.SetProfile(nullptr);
  size_t differing = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 100; ++x) {
      // The plain picture was stored row by row at 100 pixels a row, so pixel (x, y) is entry y *
      // 100 + x.
      const Rgba8 a = plain[static_cast<size_t>(y * 100 + x)];
      const Rgba8 b = _renderer.PixelAt(x, y);
      differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
    }
  EXPECT_EQ(differing, 0u);
  EXPECT_EQ(profile.frames, 2);
  for (const DrawStage drew : {DrawStage::Clear, DrawStage::WorldSprites, DrawStage::Effects})
    EXPECT_GT(profile.Of(drew), 0.0) << DrawStageName(drew);
  for (const DrawStage idle : {DrawStage::UiImages, DrawStage::Text})
    EXPECT_EQ(profile.Of(idle), 0.0) << DrawStageName(idle);
  EXPECT_GE(profile.Total(), profile.Of(DrawStage::Effects) + profile.Of(DrawStage::WorldSprites));

  // Draws once more without the profile: the batches join up again, and the profile still says two
  // frames because nothing reports to it any more.
  _system->DrawFrame();
  EXPECT_EQ(_renderer.batchesThisFrame(), 1) << "off again, the frame is one batch";
  EXPECT_EQ(profile.frames, 2);
}

}  // namespace
}  // namespace vellomar
