#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "audio/audio_pack.h"
#include "framework/core/handler.h"
#include "framework/core/log.h"
#include "framework/core/service_provider.h"
#include "framework/scene/event_service.h"
#include "game/config/global_config.h"
#include "game/config/reward.h"
#include "game/data/save_service.h"
#include "game/match/ball.h"
#include "game/match/ball_system.h"
#include "game/match/match_service.h"
#include "game/services/ad_service.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_material_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage.h"
#include "platform/time/random.h"
#include "platform/time/time.h"
#include "platform/ui/screen.h"
#include "support/scripted_ads_sdk.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {

// The match core in a real headless scene: frame loop, physics, event service and audio, the
// real services over a memory store, a scripted ad SDK and a configuration made in code. The
// scene holds what the ball system expects: a ball template, a dead zone and the system itself.
class MatchSceneTest : public testing::Test {
 protected:
  static constexpr float kDeadZoneY = -4.f;
  static constexpr const char* kLostSound = "BallLost";
  // The ball skins of the shop, the first equipped from the start.
  static constexpr const char* kSkinSprite = "ball_red";
  static constexpr const char* kOtherSkinSprite = "ball_blue";

  MatchSceneTest() : _store(Storage::Install(std::make_unique<MemoryStore>())) {
    Time::Reset();
    Screen::Reset();
    auto sdk = std::make_unique<ScriptedAdsSdk>();
    _ads = sdk.get();
    Ads::Install(std::move(sdk));
    ServiceProvider::GetService<EventService>();
  }
  ~MatchSceneTest() override {
    _scene.DestroyAll();
    ServiceProvider::Shutdown();
    GlobalConfig::Install(nullptr);
    Ads::Install(nullptr);
    Storage::Reset();
    Time::Reset();
    Screen::Reset();
  }

  // Worlds of the given lengths; every level has one ordinary block and drops nothing by range.
  void InstallWorlds(const std::vector<int>& levelsPerWorld) {
    auto config = std::make_unique<GlobalConfig>();
    for (const int count : levelsPerWorld) {
      auto world = std::make_unique<WorldConfig>();
      for (int i = 0; i < count; ++i) {
        auto level = std::make_unique<LevelAsset>();
        level->SetBlock(ElementType::Default, 0, 0);
        level->Level().SplitPowerUpConfig = {{1.f, 0.f}, 3.5f};
        level->Level().ThrowBallUpChance = {{1.f, 0.f}, 4.f};
        _levels.push_back(level.get());
        world->Levels.push_back(&config->Own(std::move(level)));
      }
      config->WorldConfigs.push_back(&config->Own(std::move(world)));
    }
    for (const char* sprite : {kSkinSprite, kOtherSkinSprite}) {
      auto skin = std::make_unique<Reward>();
      skin->Name = std::string("Skin_") + sprite;
      skin->Type = RewardType::Ball;
      skin->Skin = sprite;
      config->ShopConfig.SkinsPage.Rewards.push_back(&config->Own(std::move(skin)));
    }
    GlobalConfig::Install(std::move(config));
  }

  // The scene's ball template, dead zone, lost-ball sound and ball system; the match service is
  // made by the ball system when it wakes, as in the game.
  void BuildScene(int maxBalls = 64) {
    GameObject& deadZone = _scene.CreateObject("DeadZone");
    deadZone.transform().SetPosition({0.f, kDeadZoneY, 0.f});
    LostSoundPack();

    GameObject& ball = _scene.CreateObject("Ball");
    ball.SetActive(false);
    auto& body = ball.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.f);
    body.SetSharedMaterial(std::make_shared<const PhysicsMaterial2D>(PhysicsMaterial2D{"Ball", 1.f, 0.f}));
    ball.AddComponent<CircleCollider2D>().SetRadius(0.05f);
    ball.AddComponent<SpriteRenderer>();
    _ballTemplate = &ball.AddComponent<Ball>();

    GameObject& holder = _scene.CreateObject("BallSystem");
    holder.SetActive(false);
    _balls = &holder.AddComponent<BallSystem>();
    _balls->Balls.Template = _ballTemplate;
    _balls->MaxNumberOfBalls = maxBalls;
    _balls->audioName = AudioName(kLostSound);
    holder.SetActive(true);
  }

  MatchService& Match() { return *ServiceProvider::GetService<MatchService>(); }
  SaveService& Save() { return *ServiceProvider::GetService<SaveService>(); }
  bool StateActive(const UIStateAsset& state) {
    return ServiceProvider::GetService<UIStateService>()->IsStateActive(state);
  }
  int LostSoundPlays() {
    return AudioSystem::Of(_scene).silent()->Count(SilentAudioBackend::EventKind::Play,
                                                  std::string(kLostSound) + "0");
  }

  // A ball put into play the way the paddle does it.
  Ball& Launch(Vec2 at, Vec2 velocity) {
    Match().CreateBall({at.x, at.y, 0.f}, {velocity.Normalized().x, velocity.Normalized().y, 0.f},
                       velocity.Length(), 0.f);
    return _balls->BallInPlay(_balls->BallsInPlay() - 1);
  }
  static Vec2 VelocityOf(const Ball& ball) { return ball.Rigidbody->velocity(); }

  void Frames(int count) { _loop.RunFrames(count); }

  MemoryStore& _store;
  ScriptedAdsSdk* _ads = nullptr;
  LogCapture _log;
  Scene _scene;
  FrameLoop _loop{_scene};
  std::vector<LevelAsset*> _levels;
  Ball* _ballTemplate = nullptr;
  BallSystem* _balls = nullptr;

 private:
  void LostSoundPack() {
    GameObject& object = _scene.CreateObject(kLostSound);
    object.SetActive(false);
    GameObject& voice = _scene.CreateObject(std::string(kLostSound) + " 0", &object.transform());
    auto& source = voice.AddComponent<AudioSource>();
    source.SetClip(std::make_shared<const AudioClip>(std::string(kLostSound) + "0", 100, 1,
                                                     std::vector<int16_t>(50, 0)));
    object.AddComponent<AudioPack>().AudioName = AudioName(kLostSound);
    object.SetActive(true);
  }
};

// Counts what a signal delivers.
template <class... Args>
struct Heard {
  int count = 0;
  std::vector<std::tuple<Args...>> values;
  template <class S>
  void Listen(S& signal) {
    signal.Register(Handler<Args...>::Lambda([this](Args... args) {
      ++count;
      values.emplace_back(args...);
    }));
  }
};

}  // namespace vellomar
