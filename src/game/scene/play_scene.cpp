/*
 * Composes the whole play scene in code: camera, walls, ball, paddle, power-ups, block panels and
 * screens. BuildPlayScene runs the builders in order, and they share a PlayScene record whose
 * pointers later steps read, such as the camera for the canvas and the paddle for the power-ups.
 * Pooled things are made once as inactive templates and handed to the system that owns the pool.
 * Objects that need their references when they wake are composed inactive and activated last.
 * Sizes are set in world units, with sprite scales worked out to match.
 */
#include "game/scene/play_scene.h"

#include <memory>
#include <string>

#include "audio/audio_pack_config.h"
#include "game/match/ball.h"
#include "game/match/ball_system.h"
#include "game/match/block_entity.h"
#include "game/match/block_system.h"
#include "game/match/camera_limits.h"
#include "game/match/dead_zone.h"
#include "game/match/drag_input.h"
#include "game/match/paddle.h"
#include "game/match/power_up_entity.h"
#include "game/match/power_up_system.h"
#include "game/match/ui_block_area_fitter.h"
#include "game/match/ui_collider.h"
#include "game/match/vfx_entity.h"
#include "game/match/vfx_line_guide.h"
#include "game/match/vfx_pool.h"
#include "game/scene/block_panel_scaler.h"
#include "game/scene/camera_backdrop.h"
#include "game/scene/controller_play_input.h"
#include "game/scene/game_screens.h"
#include "game/scene/play_area_fitter.h"
#include "game/screens/ui_gameplay.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics_material_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui_states/ui_aspect_ratio_initializer.h"
#include "ui_states/ui_canvas.h"
#include "ui_states/ui_panel.h"
#include "ui_states/ui_safe_area.h"
#include "ui_states/ui_state_initializer.h"
#include "ui_states/ui_states.h"

namespace vellomar {

namespace {

// The break effects of both block panels, owned for the scene's life.
class BreakEffects final : public Component {
 public:
  ::vellomar::VFXPool Pool;
};

const Color kBackground{0.05f, 0.06f, 0.11f, 1.f};
const Color kWallColor{0.18f, 0.22f, 0.34f, 1.f};

// A sprite by name, else a generated stand-in.
Sprite SpriteOr(const SpriteAtlas& atlas, std::string_view name, std::string_view fallback) {
  const Sprite sprite = atlas.Find(name);
  return sprite.valid() ? sprite : atlas.Find(fallback);
}

// Scale that draws `sprite` `width` world units wide.
float ScaleToWidth(const Sprite& sprite, float width) {
  // A sprite 2 units wide drawn 0.5 wide gets 0.25. An invalid or zero-width sprite is treated as
  // 1 unit wide, which avoids a division by zero.
  return sprite.valid() && sprite.WorldWidth() > 0.f ? width / sprite.WorldWidth() : width;
}

// The cast is unchecked, so pass only objects created with a RectTransform, as Element does.
RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

GameObject& Element(Scene& scene, const std::string& name, Transform& parent,
                    const RectAnchoring& anchoring) {
  GameObject& object = scene.CreateObjectWith<RectTransform>(name, &parent);
  RectOf(object).SetAnchoring(anchoring);
  return object;
}

RectAnchoring Stretch() {
  RectAnchoring anchoring;
  // Anchors on opposite corners with no extra size make the element follow its parent's rectangle
  // when that changes.
  anchoring.anchorMin = {0.f, 0.f};
  anchoring.anchorMax = {1.f, 1.f};
  anchoring.sizeDelta = {0.f, 0.f};
  return anchoring;
}

// Hangs from a point of the parent (anchor and pivot there), `size` canvas units.
RectAnchoring At(Vec2 anchor, Vec2 position, Vec2 size) {
  RectAnchoring anchoring;
  anchoring.anchorMin = anchor;
  anchoring.anchorMax = anchor;
  // With the pivot on the anchor, position is the offset between matching points. An anchor of
  // {0.5, 1} and a position of {0, -100} put the element's top centre 100 units below the parent's
  // top centre.
  anchoring.pivot = anchor;
  anchoring.sizeDelta = size;
  anchoring.anchoredPosition = position;
  return anchoring;
}

void CameraOf(Scene& scene, PlayScene& play) {
  GameObject& object = scene.CreateObject("Main Camera");
  object.transform().SetPosition({0.f, 0.f, -10.f});
  play.camera = &object.AddComponent<::vellomar::Camera>();
  play.camera->orthographicSize = PlayTuning::kCameraHalfHeight;
  play.camera->backgroundColor = kBackground;
  // The play-area fitter reads its edges from CameraLimits, so without this component the walls,
  // paddle row and dead zone would not be placed.
  object.AddComponent<CameraLimits>().SetCamera(play.camera);
}

// The match's background, behind every world sprite, stretched over what the camera sees.
void BackdropOf(Scene& scene, const SpriteAtlas& atlas, PlayScene& play) {
  const Sprite sprite = atlas.Find("bg_game");
  if (!sprite.valid()) return;
  GameObject& object = scene.CreateObject("Backdrop");
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.sprite = sprite;
  // Far below the orders 2 to 5 used by the paddle, ball, power-up and break effect.
  renderer.sortingOrder = -100;
  auto& backdrop = object.AddComponent<CameraBackdrop>();
  backdrop.Camera = play.camera;
  backdrop.Renderer = &renderer;
}

void Layers(Scene& scene) {
  PhysicsWorld& physics = PhysicsWorld::In(scene);
  // Balls pass through one another, so many can be in play without knocking each other off course.
  physics.IgnoreLayerCollision(PlayLayers::kBall, PlayLayers::kBall, true);
  physics.IgnoreLayerCollision(PlayLayers::kPaddle, PlayLayers::kBlock, true);
  // Turns off every pair but the one with the paddle. The loop includes the power-up layer itself,
  // so falling power-ups do not push each other either.
  for (int layer = 0; layer < LayerMatrix::kLayers; ++layer) {
    if (layer != PlayLayers::kPaddle) physics.IgnoreLayerCollision(PlayLayers::kPowerUp, layer, true);
  }
}

// A wall: a box one unit square at scale 1, sized and placed by the play-area fitter; its
// picture, a child, covers that unit square whatever the sprite's own size.
Transform& Wall(Scene& scene, const std::string& name, const SpriteAtlas& atlas, Transform& parent) {
  GameObject& object = scene.CreateObject(name, &parent);
  // Keep this at 1 x 1: the fitter writes the wall's thickness and length as the object's scale,
  // so any other size would multiply them.
  object.AddComponent<BoxCollider2D>().SetSize({1.f, 1.f});
  GameObject& visual = scene.CreateObject("Visual", &object.transform());
  const Sprite sprite = atlas.White();
  // The inverse of the sprite's own size: one 0.04 units wide gets a scale of 25 and covers
  // exactly 1 unit. The height is guarded against zero in the same way.
  visual.transform().SetLocalScale(
      {ScaleToWidth(sprite, 1.f), sprite.WorldHeight() > 0.f ? 1.f / sprite.WorldHeight() : 1.f, 1.f});
  auto& renderer = visual.AddComponent<SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.color = kWallColor;
  return object.transform();
}

void PlayArea(Scene& scene, const SpriteAtlas& atlas, PlayScene& play, Transform*& paddleRow,
              Transform*& deadZone) {
  GameObject& walls = scene.CreateObject("Walls");
  GameObject& fitterObject = scene.CreateObject("PlayArea");
  play.playArea = &fitterObject.AddComponent<PlayAreaFitter>();
  PlayAreaFitter& fitter = *play.playArea;
  // The walls have no place or size of their own yet; they get both from the fitter's first
  // LateUpdate with measured limits.
  fitter.WallLeft = &Wall(scene, "WallLeft", atlas, walls.transform());
  fitter.WallRight = &Wall(scene, "WallRight", atlas, walls.transform());
  fitter.WallTop = &Wall(scene, "WallTop", atlas, walls.transform());
  fitter.WallThickness = PlayTuning::kWallThickness;
  fitter.PaddleHeight = PlayTuning::kPaddleAboveBottom;
  fitter.DeadZoneDepth = PlayTuning::kDeadZoneBelowBottom;

  GameObject& zone = scene.CreateObject("DeadZone");
  zone.AddComponent<DeadZone>();
  // One transform serves the fitter, which moves it, and the ball and power-up systems, which take
  // it as their limit. All three therefore agree on where things are lost after a resize.
  deadZone = &zone.transform();
  fitter.DeadZone = deadZone;
  // The paddle's parent stays at horizontal world position 0, unscaled: the paddle's move writes
  // world anchors into its local position.
  GameObject& row = scene.CreateObject("PaddleRow");
  paddleRow = &row.transform();
  fitter.PaddleRow = paddleRow;
}

void BallSystemOf(Scene& scene, const SpriteAtlas& atlas, PlayScene& play, Transform& deadZone) {
  const Sprite sprite = SpriteOr(atlas, "ball_classic", GeneratedSprites::kBall);
  const float scale = ScaleToWidth(sprite, 2.f * PlayTuning::kBallRadius);
  GameObject& ball = scene.CreateObject("Ball");
  // This ball is the pool's template and is not itself in play, so it stays inactive.
  ball.SetActive(false);
  ball.SetTag(std::string(Paddle::BallTag));
  ball.SetLayer(PlayLayers::kBall);
  ball.transform().SetLocalScale({scale, scale, 1.f});
  auto& body = ball.AddComponent<Rigidbody2D>();
  // No gravity, so a ball does not sink towards the paddle between bounces.
  body.SetGravityScale(0.f);
  body.SetSharedMaterial(std::make_shared<const PhysicsMaterial2D>(PhysicsMaterial2D{"Ball", 1.f, 0.f}));
  // The collider's radius is multiplied by the object's scale, so it is divided by it here. For a
  // radius of 0.1 and a sprite 0.4 wide the scale is 0.5 and the local radius 0.2, which is 0.1
  // again in the world.
  ball.AddComponent<CircleCollider2D>().SetRadius(PlayTuning::kBallRadius / scale);
  auto& renderer = ball.AddComponent<SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.sortingOrder = 3;
  Ball& ballTemplate = ball.AddComponent<Ball>();

  GameObject& holder = scene.CreateObject("BallSystem");
  // Inactive until the template, parent and limit are set, because waking the system fills the
  // pool from them.
  holder.SetActive(false);
  play.balls = &holder.AddComponent<BallSystem>();
  play.balls->Balls.Template = &ballTemplate;
  play.balls->Balls.Parent = &scene.CreateObject("Balls").transform();
  play.balls->DeadZoneLimit = &deadZone;
  play.balls->audioName = AudioName("BallLost");
  // Warms the pool (4096 balls) and, requesting the match service, is found by it.
  holder.SetActive(true);
}

LineRenderer& GuideLine(Scene& scene, const char* name, Transform& parent, float alpha) {
  GameObject& object = scene.CreateObject(name, &parent);
  object.SetActive(false);
  auto& line = object.AddComponent<LineRenderer>();
  line.width = 0.035f;
  line.color = Color{1.f, 1.f, 1.f, alpha};
  line.sortingOrder = 2;
  return line;
}

void PaddleOf(Scene& scene, const SpriteAtlas& atlas, PlayScene& play, Transform& row) {
  GameObject& guideObject = scene.CreateObject("Guide");
  // Held inactive until both lines are attached, so the guide does not wake without them.
  guideObject.SetActive(false);
  auto& guide = guideObject.AddComponent<VFXLineGuide>();
  // The second line has half the first one's opacity, so it looks fainter.
  guide.Line0 = &GuideLine(scene, "GuideLine0", guideObject.transform(), 0.6f);
  guide.Line1 = &GuideLine(scene, "GuideLine1", guideObject.transform(), 0.3f);
  guideObject.SetActive(true);

  // A child of the row, so the fitter can move the paddle up or down without touching the local
  // position that the paddle writes.
  GameObject& object = scene.CreateObject("Paddle", &row);
  object.SetActive(false);
  object.SetLayer(PlayLayers::kPaddle);
  // Kinematic, so ball hits do not push the paddle; only code moves it.
  object.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  object.AddComponent<BoxCollider2D>().SetSize({PlayTuning::kPaddleWidth, PlayTuning::kPaddleThickness});

  const Sprite paddleSprite = SpriteOr(atlas, "paddle_classic", GeneratedSprites::kPaddle);
  GameObject& visual = scene.CreateObject("PaddleVisual", &object.transform());
  // The scale goes on the picture's child, not on the paddle, so the collider's size above stays
  // in world units.
  const float paddleScale = ScaleToWidth(paddleSprite, PlayTuning::kPaddleWidth);
  visual.transform().SetLocalScale({paddleScale, paddleScale, 1.f});
  auto& paddleRenderer = visual.AddComponent<SpriteRenderer>();
  paddleRenderer.sprite = paddleSprite;
  paddleRenderer.sortingOrder = 2;

  const Sprite ballSprite = SpriteOr(atlas, "ball_classic", GeneratedSprites::kBall);
  GameObject& ballVisual = scene.CreateObject("BallVisual", &object.transform());
  const float ballScale = ScaleToWidth(ballSprite, 2.f * PlayTuning::kBallRadius);
  ballVisual.transform().SetLocalScale({ballScale, ballScale, 1.f});
  // Resting on the box's top, a hair clear of it so the launch does not start in contact.
  ballVisual.transform().SetLocalPosition(
      {0.f, 0.5f * PlayTuning::kPaddleThickness + PlayTuning::kBallRadius * 1.1f, 0.f});
  auto& ballRenderer = ballVisual.AddComponent<SpriteRenderer>();
  ballRenderer.sprite = ballSprite;
  ballRenderer.sortingOrder = 3;

  play.paddle = &object.AddComponent<Paddle>();
  play.paddle->BallVisual = &ballVisual;
  play.paddle->PaddleVisual = &visual;
  play.paddle->LineGuide = &guide;
  // This is half the width, the distance from the centre to either end, not the full width the
  // collider uses.
  play.paddle->PaddleSize = 0.5f * PlayTuning::kPaddleWidth;
  // Negative, so the anchor lies below the paddle's centre.
  play.paddle->AnchorOffset = {0.f, -PlayTuning::kAnchorDepth, 0.f};
  object.SetActive(true);
}

void PowerUpsOf(Scene& scene, const SpriteAtlas& atlas, PlayScene& play, Transform& deadZone) {
  const Sprite split = SpriteOr(atlas, "powerup_split", GeneratedSprites::kSquare);
  const Sprite thrown = SpriteOr(atlas, "powerup_throw", GeneratedSprites::kSquare);
  // Taken from the split picture and used for both kinds, so the other picture shows at the same
  // width only if its sprite is equally wide.
  const float scale = ScaleToWidth(split, PlayTuning::kPowerUpSize);
  GameObject& object = scene.CreateObject("PowerUp");
  object.SetActive(false);
  object.SetLayer(PlayLayers::kPowerUp);
  object.transform().SetLocalScale({scale, scale, 1.f});
  auto& body = object.AddComponent<Rigidbody2D>();
  // Falls at the level's speed, straight down, without gathering speed.
  body.SetGravityScale(0.f);
  auto& trigger = object.AddComponent<BoxCollider2D>();
  // Divided by the object's scale, as with the ball's radius, so the box is kPowerUpSize on a side
  // in the world.
  trigger.SetSize({PlayTuning::kPowerUpSize / scale, PlayTuning::kPowerUpSize / scale});
  // A trigger reports the overlap with the paddle without a physical bounce.
  trigger.SetIsTrigger(true);
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.sprite = split;
  renderer.sortingOrder = 4;
  auto& entity = object.AddComponent<PowerUpEntity>();
  entity.Rigidbody = &body;
  entity.Renderer = &renderer;
  entity.SplitBalls = split;
  entity.ThrowBalls = thrown;

  GameObject& holder = scene.CreateObject("PowerUpSystem");
  holder.SetActive(false);
  play.powerUps = &holder.AddComponent<PowerUpSystem>();
  play.powerUps->PowerUps.Template = &entity;
  play.powerUps->PowerUps.Parent = &scene.CreateObject("PowerUps").transform();
  play.powerUps->DeadZoneLimit = &deadZone;
  // Reads play.paddle, so the paddle must have been built before this.
  play.powerUps->PaddleCollider = play.paddle->gameObject().GetComponent<BoxCollider2D>();
  holder.SetActive(true);
}

// The returned pool lives inside a component of the scene. Both block panels keep its address, so
// the BreakEffects object must last as long as they do.
VFXPool& BreakEffectsOf(Scene& scene) {
  GameObject& object = scene.CreateObject("BreakEffects");
  auto& effects = object.AddComponent<BreakEffects>();
  GameObject& effect = scene.CreateObject("BreakEffect", &object.transform());
  effect.SetActive(false);
  auto& particles = effect.AddComponent<ParticleSystem>();
  // Started by the effect once placed: woken by the pool it still stands where it last played.
  particles.main.playOnAwake = false;
  particles.main.duration = 0.45f;
  // Shorter than the 0.45 duration, so particles thrown at the start are gone before the effect
  // ends. At a steady speed each covers about 1.6 x 0.4 = 0.64 units.
  particles.main.startLifetime = 0.4f;
  particles.main.startSpeed = 1.6f;
  particles.main.startSize = 0.11f;
  particles.main.startColor = Color{1.f, 0.85f, 0.55f, 1.f};
  particles.burstCount = 10;
  particles.sortingOrder = 5;
  auto& entity = effect.AddComponent<VFXEntity>();
  entity.ParticleSystem = &particles;
  effects.Pool.Template = &entity;
  effects.Pool.Parent = &object.transform();
  return effects.Pool;
}

// A block panel: a square authored 1000 units on a side, hanging from the top of the safe area
// below the top strip, scaled to fit. Composed inactive: the block system activates the panel it
// picks for the screen's shape.
UIBlockAreaFitter& BlockPanel(Scene& scene, const char* name, Transform& safeArea, const SpriteAtlas& atlas,
                              VFXPool& effects, float heightShare) {
  const float size = PlayTuning::kBlockPanelSize;
  GameObject& object =
      Element(scene, name, safeArea, At({0.5f, 1.f}, {0.f, -PlayTuning::kHudHeight}, {size, size}));
  object.SetActive(false);
  auto& scaler = object.AddComponent<BlockPanelScaler>();
  scaler.MaxHeightShare = heightShare;

  GameObject& block =
      Element(scene, "Block", object.transform(), At({0.f, 1.f}, {}, {size / 44.f, size / 44.f}));
  block.SetLayer(PlayLayers::kBlock);
  auto& image = block.AddComponent<Image>();
  image.SetSprite(SpriteOr(atlas, "block_default", GeneratedSprites::kBlock));
  image.SetMaterial(std::make_shared<Material>("BlockGradient"));
  // Blocks do not take the pointer, so a drag that begins over one is not caught by it.
  image.SetRaycastTarget(false);
  block.AddComponent<BoxCollider2D>().SetSize({size / 44.f, size / 44.f});
  block.AddComponent<UICollider>();
  auto& entity = block.AddComponent<BlockEntity>();
  entity.Image = &image;
  // Fills the sprite slot at the enum's numeric value. A missing picture falls back to the
  // generated block, so a typed block is still visible. The lambda holds references to locals and
  // must not outlive this function.
  const auto typed = [&entity, &atlas](ElementType type, std::string_view name) {
    entity.Sprites[static_cast<size_t>(type)] = SpriteOr(atlas, name, GeneratedSprites::kBlock);
  };
  typed(ElementType::Default, "block_default");
  typed(ElementType::Indestructable, "block_indestructable");
  typed(ElementType::HorizontalLineExplosion, "block_explosive_row");
  typed(ElementType::VerticalLineExplosion, "block_explosive_column");
  typed(ElementType::RadialExplosion, "block_explosive_square");
  entity.audioName = AudioName("BlockBreak");

  auto& fitter = object.AddComponent<UIBlockAreaFitter>();
  fitter.BlockPool.Template = &entity;
  // Pooled blocks become children of the panel, so they move and scale with it.
  fitter.BlockPool.Parent = &object.transform();
  fitter.VFXPool = &effects;
  return fitter;
}

void CanvasOf(Scene& scene, const SpriteAtlas& atlas, PlayScene& play) {
  // Composed inactive: the UI canvas registers its panels when it wakes, so they must exist.
  GameObject& root = scene.CreateObjectWith<RectTransform>("Canvas");
  root.SetActive(false);
  play.canvas = &root.AddComponent<Canvas>();
  play.canvas->SetWorldCamera(play.camera);
  root.AddComponent<UIStateInitializer>();
  // The default ranges: a tablet's 4:3 and a phone's 16:9 and longer.
  root.AddComponent<UIAspectRatioInitializer>();

  GameObject& safeArea = Element(scene, "SafeArea", root.transform(), Stretch());
  safeArea.AddComponent<UISafeArea>();

  VFXPool& effects = BreakEffectsOf(scene);
  GameObject& systemObject = scene.CreateObject("BlockSystem");
  // Inactive until both panels are assigned, since it chooses between them.
  systemObject.SetActive(false);
  play.blocks = &systemObject.AddComponent<BlockSystem>();
  // Taller screens give the blocks a larger share of the height; a squarish one keeps room to play.
  play.blocks->BlockAreaFitter16x9 =
      &BlockPanel(scene, "BlockAreaFitter16x9", safeArea.transform(), atlas, effects, 0.55f);
  play.blocks->BlockAreaFitter4x3 =
      &BlockPanel(scene, "BlockAreaFitter4x3", safeArea.transform(), atlas, effects, 0.5f);
  systemObject.SetActive(true);

  // Built while the canvas is still inactive and after the ball system, because the pause screen
  // asks for the match service when it wakes.
  play.screens = BuildGameScreens(safeArea.transform());
  play.gameplay = play.screens.gameplay;
  // Taken from the gameplay screen's own object, so play.input depends on that screen carrying a
  // DragInput.
  play.input = play.gameplay->gameObject().GetComponent<DragInput>();
  // Controllers and keys steer as the drag does.
  play.gameplay->gameObject().AddComponent<ControllerPlayInput>();

  auto& states = root.AddComponent<UICanvas>();
  states.CanvasRoot = &root.transform();
  states.LayeredStates = GameScreenLayers();
  // The splash first; a level asked for at start replaces it.
  states.ActiveStates = {GameScreenStates::kSplash};
  // Wakes the canvas only now that the panels, layers and starting state are all in place.
  root.SetActive(true);
}

}  // namespace

// The returned record holds plain pointers to objects the scene owns, so it must not be used after
// the scene is gone.
PlayScene BuildPlayScene(Scene& scene, const SpriteAtlas& atlas) {
  PlayScene play;
  CameraOf(scene, play);
  BackdropOf(scene, atlas, play);
  Layers(scene);
  GameObject& sounds = scene.CreateObject("Sounds");
  // If no pack set loads, the scene is built without its sounds.
  if (const auto packs = AudioPackSet::Load()) BuildAudioPacks(scene, &sounds.transform(), *packs.value);

  // Both are filled in by PlayArea and dereferenced by the calls after it, so PlayArea must come
  // first.
  Transform* paddleRow = nullptr;
  Transform* deadZone = nullptr;
  PlayArea(scene, atlas, play, paddleRow, deadZone);
  // The ball system first: everything after it may request the match service.
  BallSystemOf(scene, atlas, play, *deadZone);
  // The paddle comes before the power-ups, which take its collider.
  PaddleOf(scene, atlas, play, *paddleRow);
  PowerUpsOf(scene, atlas, play, *deadZone);
  CanvasOf(scene, atlas, play);
  return play;
}

}  // namespace vellomar
