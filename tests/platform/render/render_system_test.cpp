#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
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
#include "support/expect_pixel.h"

namespace vellomar {
namespace {

constexpr Color Red{1.f, 0.f, 0.f, 1.f};
constexpr Color Blue{0.f, 0.f, 1.f, 1.f};
constexpr Color Green{0.f, 1.f, 0.f, 1.f};
constexpr Color Background{0.f, 0.f, 0.f, 1.f};

// 100 × 200 pixels showing 10 × 20 world units: 10 pixels per unit, the world origin at
// pixel (50, 100).
class RenderSystemTest : public ::testing::Test {
 protected:
  RenderSystemTest() {
    Time::Reset();
    AddGeneratedSprites(atlas);
    system = &RenderSystem::Install(scene, renderer, atlas);
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    camera = &cameraObject.AddComponent<Camera>();
    camera->backgroundColor = Background;
  }
  ~RenderSystemTest() override { scene.DestroyAll(); }

  SpriteRenderer& Square(const char* name, Vec2 position, Color color, int order, float scale = 2.f) {
    GameObject& object = scene.CreateObject(name);
    object.transform().SetPosition({position.x, position.y, 0.f});
    object.transform().SetLocalScale({scale, scale, 1.f});
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sprite = atlas.Find(GeneratedSprites::Square);
    sprite.color = color;
    sprite.sortingOrder = order;
    return sprite;
  }

  void ExpectPixel(int x, int y, const Color& expected) { vellomar::ExpectPixel(renderer, x, y, expected); }

  SpriteAtlas atlas;
  SoftwareRenderer renderer{atlas, 100, 200};
  Scene scene;
  FrameLoop loop{scene};
  RenderSystem* system = nullptr;
  Camera* camera = nullptr;
};

TEST_F(RenderSystemTest, SpritesStandWhereTheirTransformsAre) {
  Square("a", {2.f, 3.f}, Red, 0);
  Square("b", {-3.f, -5.f}, Blue, 0, 1.f);
  loop.RunFrames(1);
  // (2, 3) is pixel (70, 70); scale 2 makes it 20 pixels wide.
  ExpectPixel(70, 70, Red);
  ExpectPixel(61, 61, Red);
  ExpectPixel(79, 79, Red);
  ExpectPixel(58, 70, Background);
  ExpectPixel(82, 70, Background);
  ExpectPixel(20, 150, Blue);
  ExpectPixel(26, 150, Background);
}

TEST_F(RenderSystemTest, SortingOrderDecidesWhatIsOnTop) {
  struct Case {
    int firstOrder;
    int secondOrder;
    Color expected;
  };
  // The first square is made (and enabled) before the second; equal orders keep that order.
  const Case cases[] = {{1, 0, Red}, {0, 1, Blue}, {0, 0, Blue}, {-5, -6, Red}, {3, 3, Blue}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firstOrder << " vs " << c.secondOrder);
    SpriteRenderer& first = Square("first", {0.f, 0.f}, Red, c.firstOrder);
    SpriteRenderer& second = Square("second", {0.5f, 0.f}, Blue, c.secondOrder);
    loop.RunFrames(1);
    ExpectPixel(52, 100, c.expected);
    scene.Destroy(first.gameObject());
    scene.Destroy(second.gameObject());
    loop.RunFrames(1);
    EXPECT_EQ(system->drawableCount(), 0);
  }
}

TEST_F(RenderSystemTest, ChangedOrderAndRemovalsAreSortedAgain) {
  std::vector<SpriteRenderer*> squares;
  for (int i = 0; i < 6; ++i) squares.push_back(&Square("s", {0.f, 0.f}, i % 2 ? Blue : Red, i));
  loop.RunFrames(1);
  ExpectPixel(50, 100, Blue);  // order 5 on top
  squares[5]->SetEnabled(false);
  loop.RunFrames(1);
  ExpectPixel(50, 100, Red);  // order 4
  squares[1]->sortingOrder = 10;
  loop.RunFrames(1);
  ExpectPixel(50, 100, Blue);
  squares[0]->color = Green;
  squares[0]->sortingOrder = 11;
  loop.RunFrames(1);
  ExpectPixel(50, 100, Green);
}

TEST_F(RenderSystemTest, InactiveOrDisabledSpritesAreNotDrawn) {
  SpriteRenderer& sprite = Square("a", {0.f, 0.f}, Red, 0);
  sprite.gameObject().SetActive(false);
  loop.RunFrames(1);
  ExpectPixel(50, 100, Background);
  sprite.gameObject().SetActive(true);
  loop.RunFrames(1);
  ExpectPixel(50, 100, Red);
  sprite.SetEnabled(false);
  loop.RunFrames(1);
  ExpectPixel(50, 100, Background);
}

TEST_F(RenderSystemTest, ClonedSpriteKeepsItsLookAndIsDrawnToo) {
  SpriteRenderer& original = Square("a", {-2.f, 0.f}, Red, 2);
  SpriteRenderer& copy = scene.Instantiate(original);
  EXPECT_EQ(copy.color, Red);
  EXPECT_EQ(copy.sortingOrder, 2);
  EXPECT_EQ(copy.sprite.id, original.sprite.id);
  copy.transform().SetPosition({2.f, 0.f, 0.f});
  loop.RunFrames(1);
  ExpectPixel(30, 100, Red);
  ExpectPixel(70, 100, Red);
  EXPECT_EQ(system->drawableCount(), 2);
}

TEST_F(RenderSystemTest, GradientMaterialColoursSpritesByWhereTheyStand) {
  auto material = std::make_shared<Material>();
  material->SetTexture(
      Material::GradientTextureProperty,
      std::make_shared<const Texture2D>(Texture2D::FromGradient(Gradient({{0.f, Red}, {1.f, Blue}}), 256)));
  SpriteRenderer& left = Square("left", {-4.f, 0.f}, Color::White(), 0, 1.f);
  SpriteRenderer& right = Square("right", {4.f, 0.f}, Color::White(), 0, 1.f);
  Square("plain", {0.f, 5.f}, Green, 0, 1.f);
  left.material = material;
  right.material = material;
  loop.RunFrames(1);
  // x = -4 is a tenth of the way across the screen, x = 4 nine tenths.
  ExpectPixel(10, 100, Lerp(Red, Blue, 0.1f));
  ExpectPixel(90, 100, Lerp(Red, Blue, 0.9f));
  ExpectPixel(50, 50, Green);
}

TEST_F(RenderSystemTest, LinesFollowTheirPointsInWorldOrLocalSpace) {
  GameObject& object = scene.CreateObject("guide");
  object.transform().SetPosition({0.f, 5.f, 0.f});
  auto& world = object.AddComponent<LineRenderer>();
  world.SetPositionCount(2);
  world.SetPosition(0, {-3.f, 0.f, 0.f});
  world.SetPosition(1, {3.f, 0.f, 0.f});
  world.width = 0.6f;
  world.color = Red;
  auto& local = scene.CreateObject("local", &object.transform()).AddComponent<LineRenderer>();
  local.useWorldSpace = false;
  local.SetPositions({{0.f, 0.f, 0.f}, {0.f, 2.f, 0.f}, {2.f, 2.f, 0.f}});
  local.width = 0.4f;
  local.color = Blue;
  loop.RunFrames(1);

  ExpectPixel(40, 100, Red);
  ExpectPixel(40, 102, Red);
  ExpectPixel(40, 105, Background);
  ExpectPixel(85, 100, Background);
  // The local line starts at the parent's (0, 5) = pixel (50, 50) and turns right at (0, 7).
  ExpectPixel(50, 40, Blue);
  ExpectPixel(60, 30, Blue);
  ExpectPixel(60, 40, Background);
  EXPECT_EQ(local.GetPosition(7), Vec3::Zero());
}

TEST_F(RenderSystemTest, LayersDrawAfterTheWorldInTheirOrder) {
  struct Fill final : IDrawLayer {
    Color color;
    Vec2 topLeft;
    explicit Fill(Color c, Vec2 at) : color(c), topLeft(at) {}
    void Draw(Renderer& renderer, const OrthographicProjection&) override {
      renderer.FillRect(topLeft, {20.f, 20.f}, color);
    }
  };
  Square("world", {0.f, 0.f}, Red, 1000);
  Fill top(Green, {45.f, 95.f});
  Fill under(Blue, {40.f, 90.f});
  system->AddLayer(top, 2);
  system->AddLayer(under, 1);
  loop.RunFrames(1);
  ExpectPixel(50, 100, Green);
  ExpectPixel(42, 92, Blue);
  ExpectPixel(58, 108, Green);
  system->RemoveLayer(top);
  loop.RunFrames(1);
  ExpectPixel(50, 100, Blue);
}

TEST_F(RenderSystemTest, CameraConvertsScreenPointsAtTheRendererSize) {
  camera->transform().SetPosition({1.f, -2.f, -10.f});
  loop.RunFrames(1);
  EXPECT_EQ(camera->pixelWidth(), 100);
  EXPECT_EQ(camera->pixelHeight(), 200);
  const Vec3 world = camera->ScreenToWorldPoint({0.f, 0.f, 10.f});
  EXPECT_FLOAT_EQ(world.x, -4.f);
  EXPECT_FLOAT_EQ(world.y, -12.f);
  EXPECT_FLOAT_EQ(world.z, 0.f);
  const Vec3 screen = camera->WorldToScreenPoint({1.f, -2.f, 0.f});
  EXPECT_FLOAT_EQ(screen.x, 50.f);
  EXPECT_FLOAT_EQ(screen.y, 100.f);
  // The camera's position moves what is drawn.
  Square("a", {1.f, -2.f}, Red, 0);
  loop.RunFrames(1);
  ExpectPixel(50, 100, Red);
}

TEST_F(RenderSystemTest, NothingIsDrawnWhileDrawingIsOff) {
  SpriteRenderer& sprite = Square("a", {0.f, 0.f}, Red, 0);
  loop.RunFrames(1);
  system->SetDrawing(false);
  sprite.color = Blue;
  loop.RunFrames(1);
  ExpectPixel(50, 100, Red);
  system->DrawFrame();
  ExpectPixel(50, 100, Blue);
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
  loop.RunFrames(2);
  EXPECT_EQ(camera.pixelWidth(), 720);
  EXPECT_EQ(camera.pixelHeight(), 1280);
  scene.DestroyAll();
}

class ParticleSystemTest : public RenderSystemTest {
 protected:
  ParticleSystem& Burst(bool loop) {
    // Set up while inactive, as a pooled effect's template is, so activation plays it.
    GameObject& object = scene.CreateObject("vfx");
    object.SetActive(false);
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.main.duration = 0.5f;
    particles.main.loop = loop;
    particles.main.startLifetime = 0.3f;
    particles.main.startSpeed = 10.f;
    particles.main.startSize = 1.f;
    particles.main.startColor = Green;
    particles.burstCount = 16;
    object.SetActive(true);
    return particles;
  }
};

TEST_F(ParticleSystemTest, BurstPlaysForItsDurationThenStops) {
  ParticleSystem& particles = Burst(false);
  EXPECT_TRUE(particles.isPlaying()) << "plays when its object becomes active";
  EXPECT_EQ(particles.particleCount(), 16);
  loop.RunFrames(6);  // 0.1 s: particles spread out from the centre
  EXPECT_TRUE(particles.isPlaying());
  int lit = 0;
  for (int y = 60; y < 140; ++y)
    for (int x = 10; x < 90; ++x) lit += renderer.PixelAt(x, y).g > 0 ? 1 : 0;
  EXPECT_GT(lit, 16);
  loop.RunFrames(30);  // 0.6 s in all: past its duration, every particle dead
  EXPECT_FALSE(particles.isPlaying());
  EXPECT_EQ(particles.particleCount(), 0);
  ExpectPixel(50, 100, Background);
  particles.Play();
  EXPECT_TRUE(particles.isPlaying());
  EXPECT_FLOAT_EQ(particles.time(), 0.f);
}

TEST_F(ParticleSystemTest, LoopingBurstKeepsPlayingUntilStopped) {
  ParticleSystem& particles = Burst(true);
  loop.RunFrames(120);
  EXPECT_TRUE(particles.isPlaying());
  EXPECT_LT(particles.time(), 0.5f);
  particles.Stop();
  loop.RunFrames(30);
  EXPECT_FALSE(particles.isPlaying());
}

TEST_F(ParticleSystemTest, StandsStillWhileTimeIsStopped) {
  ParticleSystem& particles = Burst(false);
  loop.RunFrames(3);
  const float before = particles.time();
  Time::SetTimeScale(0.f);
  loop.RunFrames(120);
  EXPECT_FLOAT_EQ(particles.time(), before);
  EXPECT_TRUE(particles.isPlaying());
  Time::SetTimeScale(1.f);
  loop.RunFrames(60);
  EXPECT_FALSE(particles.isPlaying());
}

TEST_F(ParticleSystemTest, DeactivatedEffectClearsAndReplaysOnActivation) {
  ParticleSystem& particles = Burst(false);
  particles.gameObject().SetActive(false);
  EXPECT_FALSE(particles.isPlaying());
  particles.gameObject().SetActive(true);
  EXPECT_TRUE(particles.isPlaying());
  EXPECT_EQ(particles.particleCount(), 16);

  particles.main.playOnAwake = false;
  particles.gameObject().SetActive(false);
  particles.gameObject().SetActive(true);
  EXPECT_FALSE(particles.isPlaying());
}

}  // namespace
}  // namespace vellomar
