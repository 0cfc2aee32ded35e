/*
 * Fills a scene with a camera, four walls, rows of blocks, balls and a caption. BuildDemoScene
 * makes the walls, blocks and balls through Box, which stretches a sprite to a size in world
 * units, on a field centred on the origin. The block loop counts what it creates and gives the
 * total to DemoCaption. The caption works in pixels instead: it joins the RenderSystem as a draw
 * layer and derives its text sizes from the renderer's height.
 */
#include "platform/app/demo_scene.h"

#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/gradient.h"
#include "platform/render/material.h"
#include "platform/render/orthographic_projection.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/time/random.h"

namespace vellomar {

namespace {

constexpr float HalfWidth = 5.f;  // inside the walls, world units
constexpr float HalfHeight = 8.5f;
constexpr float WallThickness = 0.4f;
constexpr float BallRadius = 0.15f;

// The caption over the world: what the demo is and how many blocks stand.
class DemoCaption final : public Cloneable<DemoCaption>, public IDrawLayer {
 public:
  int blocksLeft = 0;

  // Without a RenderSystem in the scene the caption is simply not drawn. The layer is this
  // component itself, so OnDestroy has to take it out again before the object goes away.
  void Awake() override {
    if (auto* system = scene().GetSystem<RenderSystem>()) system->AddLayer(*this);
  }
  void OnDestroy() override {
    if (auto* system = scene().GetSystem<RenderSystem>()) system->RemoveLayer(*this);
  }
  void Draw(Renderer& renderer, const OrthographicProjection&) override {
    const float size = static_cast<float>(renderer.Height()) / 40.f;
    const float centre = static_cast<float>(renderer.Width()) * 0.5f;
    renderer.DrawText("Vellomar", {centre, size * 0.4f}, size * 1.2f, Color::White(), TextAlign::Center);
    // The two escaped bytes are a middle dot in UTF-8. A hex escape swallows every hex digit after
    // it, so the space behind each one must stay.
    renderer.DrawText(
        std::to_string(blocksLeft) + " blocks left  \xC2\xB7  Esc quits  \xC2\xB7  F11 fullscreen",
        {centre, static_cast<float>(renderer.Height()) - size * 1.6f}, size * 0.7f,
        Color{0.8f, 0.85f, 1.f, 1.f}, TextAlign::Center);
  }
};

GameObject& Box(Scene& scene, const std::string& name, const Sprite& sprite, Vec2 centre, Vec2 size,
                Color color, int order) {
  GameObject& object = scene.CreateObject(name);
  object.transform().SetPosition({centre.x, centre.y, 0.f});
  // The scale is the wanted size over the sprite's own: a sprite 0.5 units wide asked to be 1 wide
  // gets 2. The sprite's world size must therefore not be zero.
  object.transform().SetLocalScale({size.x / sprite.WorldWidth(), size.y / sprite.WorldHeight(), 1.f});
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.color = color;
  renderer.sortingOrder = order;
  return object;
}

}  // namespace

void BuildDemoScene(Scene& scene, const SpriteAtlas& atlas, const DemoSettings& settings) {
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = 10.f;
  camera.backgroundColor = Color{0.06f, 0.07f, 0.12f, 1.f};

  const Sprite white = atlas.White();
  const Color wallColor{0.3f, 0.35f, 0.5f, 1.f};
  // Walls are placed by their centre lines, half a thickness outside the field: 5 + 0.2 = 5.2
  // across and 8.5 + 0.2 = 8.7 up, which leaves the inner faces at exactly 5 and 8.5.
  const float outer = HalfWidth + WallThickness * 0.5f;
  const float top = HalfHeight + WallThickness * 0.5f;
  // The extra thickness carries each wall to the outer edge of its neighbours, 2 * 8.7 + 0.4 =
  // 17.8 here, so the corners are closed.
  Box(scene, "Wall Left", white, {-outer, 0.f}, {WallThickness, 2.f * top + WallThickness}, wallColor, 0);
  Box(scene, "Wall Right", white, {outer, 0.f}, {WallThickness, 2.f * top + WallThickness}, wallColor, 0);
  Box(scene, "Wall Top", white, {0.f, top}, {2.f * outer + WallThickness, WallThickness}, wallColor, 0);
  Box(scene, "Wall Bottom", white, {0.f, -top}, {2.f * outer + WallThickness, WallThickness}, wallColor, 0);

  // Blocks take their colour across the screen from a gradient, as the game's blocks do.
  auto gradient = std::make_shared<Material>("Demo Blocks");
  gradient->SetTexture(
      Material::GradientTextureProperty,
      std::make_shared<const Texture2D>(Texture2D::FromGradient(Gradient({{0.f, {0.95f, 0.35f, 0.4f, 1.f}},
                                                                          {0.5f, {0.75f, 0.4f, 0.95f, 1.f}},
                                                                          {1.f, {0.35f, 0.8f, 0.95f, 1.f}}}),
                                                                256)));
  const Sprite block = atlas.Find(GeneratedSprites::Block);
  // At least one column, because the cell width below divides by this number. Rows need no such
  // floor: zero or fewer just skip the loop and the caption starts at 0.
  const int columns = settings.blockColumns > 0 ? settings.blockColumns : 1;
  const float cell = 2.f * HalfWidth / static_cast<float>(columns);
  int blocks = 0;
  for (int row = 0; row < settings.blockRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const float shade = 1.f - 0.08f * static_cast<float>(row);
      // With 10 columns a cell is 1 wide and 0.5 high, so the first block's centre is (-4.5, 6.25)
      // and the next row's is at 5.75. Blocks are 0.94 by 0.45, which leaves narrow gaps between
      // them.
      const Vec2 centre{-HalfWidth + (static_cast<float>(column) + 0.5f) * cell,
                        HalfHeight - 2.f - (static_cast<float>(row) + 0.5f) * cell * 0.5f};
      GameObject& object =
          Box(scene, "Block", block, centre, {cell * 0.94f, cell * 0.45f}, {shade, shade, shade, 1.f}, 1);
      // Box has just added the SpriteRenderer, so the lookup finds one. All blocks share this one
      // material.
      object.GetComponent<SpriteRenderer>()->material = gradient;
      ++blocks;
    }
  }

  const Sprite ball = atlas.Find(GeneratedSprites::Ball);
  for (int i = 0; i < settings.balls; ++i) {
    // Balls start in the lower half, at least 0.5 from the walls' inner faces, which is more than
    // their radius. Braces fix the order of the two draws, x before y, so one seed gives the same
    // places.
    const Vec2 centre{Random::Range(-HalfWidth + 0.5f, HalfWidth - 0.5f),
                      Random::Range(-HalfHeight + 0.5f, 0.f)};
    Box(scene, "Ball", ball, centre, {2.f * BallRadius, 2.f * BallRadius}, Color{1.f, 0.95f, 0.8f, 1.f}, 2);
  }

  scene.CreateObject("Caption").AddComponent<DemoCaption>().blocksLeft = blocks;
}

}  // namespace vellomar
