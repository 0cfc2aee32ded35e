#pragma once

// A headless game scene for the blocks: camera, gameplay canvas, the two block panels with their
// pool template, the block system, and helpers to play balls at the laid-out blocks with the
// real physics, event system and match service.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/service_provider.h"
#include "game/config/global_config.h"
#include "game/config/level_asset.h"
#include "game/config/world_config.h"
#include "game/match/block_entity.h"
#include "game/match/block_system.h"
#include "game/match/match_service.h"
#include "game/match/ui_block_area_fitter.h"
#include "game/match/ui_collider.h"
#include "match_scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_material_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace vellomar {
namespace testing_support {

// Grid cells as the panel counts them: x from the left, y from the top.
using Cell = BlockPosition;

// Remembers, in order, the cell of every laid-out block that goes out of play (broken, or
// cleaned away). Put on the block template, so every clone reports to the same list.
class BreakProbe : public Cloneable<BreakProbe> {
 public:
  std::vector<Cell>* Broken = nullptr;
  void OnDisable() override {
    auto* block = gameObject().GetComponent<BlockEntity>();
    if (Broken != nullptr && block != nullptr && block->Type() != ElementType::Empty)
      Broken->push_back(block->Position());
  }
};

// What the match service heard: a broken block each, and — with a level that drops on every
// break — the world position each block was reported at.
struct Reports {
  int blocksBroken = 0;
  std::vector<Vec2> positions;
  void OnBlockBroke() { ++blocksBroken; }
  void OnRequestCreatePowerUp(PowerUpCreationInfo info) { positions.push_back(info.Position); }
};

// A level built cell by cell in panel coordinates (y from the top), installed as the only world.
class TestLevels {
 public:
  // Level n of world 0; the level's own rows count from the bottom.
  static LevelEntity& Add(GlobalConfig& config, WorldConfig& world) {
    auto level = std::make_unique<LevelAsset>();
    LevelAsset& asset = config.Own(std::move(level));
    world.Levels.push_back(&asset);
    return asset.Level();
  }
  static void Set(LevelEntity& level, Cell cell, ElementType type) {
    level.SetBlock(type, cell.x, 43 - cell.y);
  }
};

// The match scene (ball system, dead zone, real services) with the gameplay canvas and both
// block panels on it.
class BlockSceneTest : public MatchSceneTest {
 protected:
  static constexpr float kBallRadius = 0.05f;
  static constexpr float kWorldHalfHeight = 5.f;

  static constexpr const char* kBreakSound = "BlockBreak";

  // The blocks report to `broken` until they are gone, so they go first; the match service goes
  // with the scene (its event-service object ends the services).
  ~BlockSceneTest() override {
    if (_match != nullptr) {
      _match->OnBlockBroke.Unregister<&Reports::OnBlockBroke>(_reports);
      _match->OnRequestCreatePowerUp.Unregister<&Reports::OnRequestCreatePowerUp>(_reports);
    }
    _scene.DestroyAll();
  }

  // Launches the way the paddle does: the release puts a ball into play, going straight up from
  // below the blocks, then the match is PLAYING.
  void LaunchBall() {
    _match->OnRequestLaunchBall.Register<&BlockSceneTest::OnRequestLaunchBall>(*this);
    _match->DispatchInputSubmit(0.5f);
    _match->OnRequestLaunchBall.Unregister<&BlockSceneTest::OnRequestLaunchBall>(*this);
  }
  void OnRequestLaunchBall(float) { _match->CreateBall({0.f, -3.f, 0.f}, {0.f, 1.f, 0.f}, 4.f, 0.f); }

  // A ball sent straight up from `startY` at `speed` that turns on a surface at `turnY` is, after
  // `frames` frames, as far below it as it would have gone on: checks where it turned, not
  // merely that it did.
  void ExpectTurnedAt(const Rigidbody2D& ball, float startY, float speed, float turnY, int frames) {
    const float travelled = speed * static_cast<float>(frames) / 60.f;
    const float expected = turnY - (travelled - (turnY - startY));
    EXPECT_NEAR(ball.transform().position().y, expected, 2e-3f);
    EXPECT_NEAR(ball.velocity().y, -speed, 1e-3f);
  }

  // Levels made with NewLevel before it become the game's configuration.
  void Build(int width = 1080, int height = 1920) {
    InstallLevels();
    Screen::SetSize(width, height);
    BuildScene();
    GameObject& cameraObject = _scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    _camera = &cameraObject.AddComponent<Camera>();
    _camera->orthographicSize = kWorldHalfHeight;

    GameObject& root = _scene.CreateObjectWith<RectTransform>("Canvas");
    _canvas = &root.AddComponent<Canvas>();
    _canvas->SetWorldCamera(_camera);

    _panel16x9 = &MakePanel("Blocks16x9", 1000.f);
    _panel4x3 = &MakePanel("Blocks4x3", 900.f);

    GameObject& systemObject = _scene.CreateObject("BlockSystem");
    systemObject.SetActive(false);
    _system = &systemObject.AddComponent<BlockSystem>();
    _system->BlockAreaFitter4x3 = _panel4x3;
    _system->BlockAreaFitter16x9 = _panel16x9;
    systemObject.SetActive(true);
    _match = &Match();
    _match->OnBlockBroke.Register<&Reports::OnBlockBroke>(_reports);
    _match->OnRequestCreatePowerUp.Register<&Reports::OnRequestCreatePowerUp>(_reports);
    BreakSoundPack();
  }

  // Starts a level of the installed world; blocks broken before it are forgotten.
  void LoadLevel(int level = 0) {
    ASSERT_TRUE(_match->LoadMatch(0, level));
    _broken.clear();
  }
  void InstallLevels() {
    if (_config != nullptr) GlobalConfig::Install(std::move(_config));
  }
  // A new level of the world; every block broken in it drops a power-up, so its reported
  // position is heard.
  LevelEntity& NewLevel() {
    if (_config == nullptr) {
      _config = std::make_unique<GlobalConfig>();
      _world = &_config->Own(std::make_unique<WorldConfig>());
      _config->WorldConfigs.push_back(_world);
    }
    LevelEntity& level = TestLevels::Add(*_config, *_world);
    level.SplitPowerUpConfig.Range = {0.f, 99.f};
    return level;
  }

  UIBlockAreaFitter& MakePanel(const char* name, float height) {
    GameObject& object = _scene.CreateObjectWith<RectTransform>(name, &_canvas->rectTransform());
    object.SetActive(false);
    auto& rect = static_cast<RectTransform&>(object.transform());
    RectAnchoring anchoring;
    anchoring.anchorMin = {0.f, 1.f};
    anchoring.anchorMax = {1.f, 1.f};
    anchoring.pivot = {0.5f, 1.f};
    anchoring.sizeDelta = {-40.f, height};
    anchoring.anchoredPosition = {0.f, -200.f};
    rect.SetAnchoring(anchoring);

    GameObject& block = _scene.CreateObjectWith<RectTransform>("Block", &rect);
    block.AddComponent<Image>().SetMaterial(std::make_shared<Material>("BlockGradient"));
    block.AddComponent<BoxCollider2D>();
    block.AddComponent<UICollider>();
    BlockEntity& entity = block.AddComponent<BlockEntity>();
    entity.audioName = AudioName(kBreakSound);
    block.AddComponent<BreakProbe>().Broken = &_broken;

    UIBlockAreaFitter& fitter = object.AddComponent<UIBlockAreaFitter>();
    fitter.BlockPool.Template = &entity;
    fitter.BlockPool.Parent = &rect;
    return fitter;
  }

  // A ball as the match makes them: bouncy, no gravity, on the default layer.
  Rigidbody2D& Ball(Vec2 position, Vec2 velocity) {
    GameObject& ball = _scene.CreateObject("Ball");
    ball.transform().SetPosition({position.x, position.y, 0.f});
    auto& body = ball.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.f);
    body.SetSharedMaterial(std::make_shared<const PhysicsMaterial2D>(PhysicsMaterial2D{"Ball", 1.f, 0.f}));
    ball.AddComponent<CircleCollider2D>().SetRadius(kBallRadius);
    body.SetVelocity(velocity);
    return body;
  }

  // World corners of the block laid out at a cell (bottom-left, top-left, top-right, bottom-right).
  static std::array<Vec3, 4> CornersOf(const BlockEntity& block) {
    return static_cast<const RectTransform&>(block.transform()).GetWorldCorners();
  }

  // A grid cell's edge in world units, as the panel laid the level out.
  static float WorldCellSize(const UIBlockAreaFitter& panel) {
    const auto corners = panel.rectTransform().GetWorldCorners();
    return (corners[2].x - corners[0].x) / panel.rectTransform().rect().width * panel.CellSize();
  }

  int BreakSoundPlays() {
    return AudioSystem::Of(_scene).silent()->Count(SilentAudioBackend::EventKind::Play, kBreakSound);
  }

  Camera* _camera = nullptr;
  Canvas* _canvas = nullptr;
  UIBlockAreaFitter* _panel4x3 = nullptr;
  UIBlockAreaFitter* _panel16x9 = nullptr;
  BlockSystem* _system = nullptr;
  MatchService* _match = nullptr;
  std::vector<Cell> _broken;
  Reports _reports;

 private:
  // The block sound, one voice.
  void BreakSoundPack() {
    GameObject& object = _scene.CreateObject(kBreakSound);
    object.SetActive(false);
    GameObject& voice = _scene.CreateObject("Voice", &object.transform());
    voice.AddComponent<AudioSource>().SetClip(
        std::make_shared<const AudioClip>(kBreakSound, 100, 1, std::vector<int16_t>(10, 0)));
    object.AddComponent<AudioPack>().AudioName = AudioName(kBreakSound);
    object.SetActive(true);
  }

  std::unique_ptr<GlobalConfig> _config;
  WorldConfig* _world = nullptr;
};

}  // namespace testing_support
}  // namespace vellomar
