/*
 * Builds a small brick-breaking scene that runs without a player: balls bounce inside four walls
 * and knock out blocks. A ball's hit reaches DemoBlock, which switches its object off and reports
 * to the one DemoRound shared by the blocks. DemoRound plays a burst, keeps the count and, once it
 * has stayed at zero for a while, switches the same blocks on again. Blocks are therefore hidden
 * and never destroyed, and the round must exist before the first block is made. Drawing the
 * caption is also the round's work, as a layer of the render system.
 */
#include "game/scene/demo_scene.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_material_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/gradient.h"
#include "platform/render/material.h"
#include "platform/render/orthographic_projection.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/time/random.h"
#include "platform/time/time.h"

namespace vellomar {

namespace {

constexpr float kWallThickness = 0.4f;
constexpr float kBallRadius = 0.15f;
constexpr float kBallSpeed = 6.f;
constexpr float kRefillSeconds = 1.5f;

// Keeps count of the standing blocks, brings them all back a moment after the last one
// fell, and draws the caption over the world.
class DemoRound final : public Cloneable<DemoRound>, public IDrawLayer {
 public:
  // Raw pointers to every block, hidden ones included; Update relies on them staying valid for the
  // whole run.
  std::vector<GameObject*> blocks;
  std::vector<ParticleSystem*> bursts;  // used in turn, so close hits each get one
  // Must equal the number of active blocks: BlockBroken lowers it, a refill resets it to the full
  // list, and zero starts the wait.
  int blocksLeft = 0;

  // Expects one call for each block that falls. The count is lowered before the check for bursts,
  // so the round goes on even without any effects.
  void BlockBroken(const Transform& block, const Color& color) {
    --blocksLeft;
    if (bursts.empty()) return;
    ParticleSystem& burst = *bursts[_nextBurst];
    // Wraps round: with eight bursts the ninth hit takes the first one again, moving and
    // recolouring it even if it is still playing.
    _nextBurst = (_nextBurst + 1) % bursts.size();
    burst.transform().SetPosition(block.position());
    burst.main.startColor = color;
    burst.Play();
  }

  void Awake() override {
    // Paired with OnDestroy, which takes the same layer off again so that a destroyed round is not
    // asked to draw.
    if (auto* system = scene().GetSystem<RenderSystem>()) system->AddLayer(*this);
  }
  void OnDestroy() override {
    if (auto* system = scene().GetSystem<RenderSystem>()) system->RemoveLayer(*this);
  }
  void Update() override {
    // Time is gathered only while no block stands, so the wait starts with the last hit and not
    // with the round.
    if (blocksLeft > 0) return;
    _waited += Time::deltaTime();
    if (_waited < kRefillSeconds) return;
    _waited = 0.f;
    for (GameObject* block : blocks) block->SetActive(true);
    blocksLeft = static_cast<int>(blocks.size());
  }
  void Draw(Renderer& renderer, const OrthographicProjection&) override {
    // Text follows the height of the output: at 800 pixels the unit is 20, the title is 24 high at
    // y 8 and the caption 14 high at y 768.
    const float size = static_cast<float>(renderer.Height()) / 40.f;
    const float centre = static_cast<float>(renderer.Width()) * 0.5f;
    renderer.DrawText("Vellomar", {centre, size * 0.4f}, size * 1.2f, Color::White(), TextAlign::Center);
    // Formatted only when the count changed since the last frame drawn.
    if (blocksLeft != _captionCount || _caption.empty()) {
      _captionCount = blocksLeft;
      _caption = std::to_string(blocksLeft) + " blocks left  \xC2\xB7  Esc quits  \xC2\xB7  F11 fullscreen";
    }
    renderer.DrawText(_caption, {centre, static_cast<float>(renderer.Height()) - size * 1.6f}, size * 0.7f,
                      Color{0.8f, 0.85f, 1.f, 1.f}, TextAlign::Center);
  }

 private:
  float _waited = 0.f;
  size_t _nextBurst = 0;
  std::string _caption;
  // Zero can be a real count, so it is the empty caption, not this value, that forces the first
  // formatting.
  int _captionCount = 0;
};

// A block that vanishes, in a small burst, when a ball hits it.
class DemoBlock final : public Cloneable<DemoBlock> {
 public:
  DemoBlock(DemoRound& round, const Color& color) : _round(&round), _color(color) {}

  void OnCollisionEnter2D(const Collision2D&) override {
    // Two balls may touch the block in the same physics step; the second report finds it already
    // off and must not lower the count again.
    if (!gameObject().activeInHierarchy()) return;
    gameObject().SetActive(false);
    _round->BlockBroken(transform(), _color);
  }

 private:
  DemoRound* _round;
  Color _color;
};

// Makes a sprite object that measures `size` in world units whatever the sprite's own size: a
// sprite 2 units wide asked to be 0.4 wide gets a scale of 0.2.
GameObject& Box(Scene& scene, const std::string& name, const Sprite& sprite, Vec2 centre, Vec2 size,
                Color color, int order) {
  GameObject& object = scene.CreateObject(name);
  object.transform().SetPosition({centre.x, centre.y, 0.f});
  object.transform().SetLocalScale({size.x / sprite.WorldWidth(), size.y / sprite.WorldHeight(), 1.f});
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.color = color;
  renderer.sortingOrder = order;
  return object;
}

// A static box collider the size of the object (its sprite is one unit).
void Solid(GameObject& object) { object.AddComponent<BoxCollider2D>().SetSize({1.f, 1.f}); }

}  // namespace

void BuildDemoScene(Scene& scene, const SpriteAtlas& atlas, const DemoSettings& settings) {
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
  auto& camera = cameraObject.AddComponent<Camera>();
  // Half the height of the view, which is thus 20 world units high.
  camera.orthographicSize = 10.f;
  camera.backgroundColor = Color{0.06f, 0.07f, 0.12f, 1.f};

  Physics2D::SetGravity({0.f, 0.f});
  // Balls pass through one another, so only walls and blocks turn them.
  Physics2D::IgnoreLayerCollision(DemoSettings::kBallLayer, DemoSettings::kBallLayer, true);

  const Sprite white = atlas.White();
  const Color wallColor{0.3f, 0.35f, 0.5f, 1.f};
  const float halfWidth = DemoSettings::kHalfWidth;
  const float halfHeight = DemoSettings::kHalfHeight;
  // Wall centres lie half a thickness outside the play area, which puts their inner faces exactly
  // on its edge. Each wall also runs on by its thickness at both ends, so the corners overlap and
  // leave no gap for a ball.
  const float outer = halfWidth + kWallThickness * 0.5f;
  const float top = halfHeight + kWallThickness * 0.5f;
  Solid(Box(scene, "Wall Left", white, {-outer, 0.f}, {kWallThickness, 2.f * top + kWallThickness}, wallColor,
            0));
  Solid(Box(scene, "Wall Right", white, {outer, 0.f}, {kWallThickness, 2.f * top + kWallThickness}, wallColor,
            0));
  Solid(Box(scene, "Wall Top", white, {0.f, top}, {2.f * outer + kWallThickness, kWallThickness}, wallColor,
            0));
  Solid(Box(scene, "Wall Bottom", white, {0.f, -top}, {2.f * outer + kWallThickness, kWallThickness},
            wallColor, 0));

  auto& round = scene.CreateObject("Round").AddComponent<DemoRound>();
  for (int i = 0; i < 8; ++i) {
    auto& burst = scene.CreateObject("Burst").AddComponent<ParticleSystem>();
    // The bursts wait for BlockBroken; otherwise all of them would go off when the scene starts.
    burst.main.playOnAwake = false;
    burst.main.duration = 0.5f;
    burst.main.startLifetime = 0.5f;
    burst.main.startSpeed = 2.5f;
    burst.main.startSize = 0.4f;
    burst.burstCount = 16;
    // Walls use order 0, blocks 1, balls 2 and bursts 3.
    burst.sortingOrder = 3;
    round.bursts.push_back(&burst);
  }

  // Blocks take their colour across the screen from a gradient, as the game's blocks do.
  const Gradient colors({{0.f, {0.95f, 0.35f, 0.4f, 1.f}},
                         {0.5f, {0.75f, 0.4f, 0.95f, 1.f}},
                         {1.f, {0.35f, 0.8f, 0.95f, 1.f}}});
  auto gradient = std::make_shared<Material>("Demo Blocks");
  gradient->SetTexture(Material::kGradientTextureProperty,
                       std::make_shared<const Texture2D>(Texture2D::FromGradient(colors, 256)));
  const Sprite block = atlas.Find(GeneratedSprites::kBlock);
  // At least one column, since the cell width and the gradient position are both divided by this
  // number.
  const int columns = settings.blockColumns > 0 ? settings.blockColumns : 1;
  const float cell = 2.f * halfWidth / static_cast<float>(columns);
  for (int row = 0; row < settings.blockRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // Each row is darker by 0.08: the first has 1, the sixth 0.6. This grey goes into the
      // sprite's colour, while the hue comes from the gradient material.
      const float shade = 1.f - 0.08f * static_cast<float>(row);
      // For a half width of 5 and 10 columns the cell is 1: column centres run from -4.5 to 4.5,
      // rows are 0.5 apart and the first lies 2.25 below the top edge. Blocks of 0.94 by 0.45 then
      // leave gaps of 0.06 and 0.05.
      const Vec2 centre{-halfWidth + (static_cast<float>(column) + 0.5f) * cell,
                        halfHeight - 2.f - (static_cast<float>(row) + 0.5f) * cell * 0.5f};
      GameObject& object =
          Box(scene, "Block", block, centre, {cell * 0.94f, cell * 0.45f}, {shade, shade, shade, 1.f}, 1);
      object.GetComponent<SpriteRenderer>()->material = gradient;
      Solid(object);
      // The burst takes the gradient's colour at the middle of the column, without the row's
      // shade; column 4 of 10 reads it at 0.45.
      object.AddComponent<DemoBlock>(
          round, colors.Evaluate((static_cast<float>(column) + 0.5f) / static_cast<float>(columns)));
      round.blocks.push_back(&object);
    }
  }
  // Set once the list is complete; left at zero, it would make the round start counting towards a
  // refill while the blocks still stand.
  round.blocksLeft = static_cast<int>(round.blocks.size());

  auto bouncy = std::make_shared<PhysicsMaterial2D>();
  bouncy->name = "Ball";
  // Nothing here pushes a ball after its first velocity and gravity is off, so the motion relies
  // on full bounce and no friction.
  bouncy->bounciness = 1.f;
  bouncy->friction = 0.f;
  const Sprite ball = atlas.Find(GeneratedSprites::kBall);
  for (int i = 0; i < settings.balls; ++i) {
    // Balls start in the lower half, at least 0.5 from the side and bottom walls, which is more
    // than their radius of 0.15.
    const Vec2 centre{Random::Range(-halfWidth + 0.5f, halfWidth - 0.5f),
                      Random::Range(-halfHeight + 0.5f, 0.f)};
    GameObject& object = Box(scene, "Ball", ball, centre, {2.f * kBallRadius, 2.f * kBallRadius},
                             Color{1.f, 0.95f, 0.8f, 1.f}, 2);
    object.SetLayer(DemoSettings::kBallLayer);
    auto& body = object.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.f);
    body.SetSharedMaterial(bouncy);
    // The radius is in local units and is scaled with the object: on a sprite one unit wide the
    // scale is 0.3, so 0.5 becomes the 0.15 of kBallRadius.
    object.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    // Upwards at a slant, never flat, so every ball reaches the blocks.
    const float angle = Random::Range(0.2f, 0.8f) * std::numbers::pi_v<float>;
    // The direction has length 1, so each ball starts at speed 6 whatever its angle. Between 36
    // and 144 degrees the upward part is at least 6 x sin 36, about 3.5.
    body.SetVelocity(Vec2{std::cos(angle), std::sin(angle)} * kBallSpeed);
  }
}

}  // namespace vellomar
