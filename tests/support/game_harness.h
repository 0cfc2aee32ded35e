#pragma once

// The real game, headless, for end-to-end tests and benchmarks: the program's own shell
// (Application, UiInput) and the play scene built by the function the program calls, over a
// memory store, with the shipped content. Frames run at the fixed step; pointer input goes through
// the real event system at fractions of the screen, as a finger would.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/service_provider.h"
#include "framework/scene/application_events.h"
#include "game/match/ball.h"
#include "game/match/ball_system.h"
#include "game/match/block_system.h"
#include "game/match/camera_limits.h"
#include "game/match/drag_input.h"
#include "game/match/match_service.h"
#include "game/match/paddle.h"
#include "game/match/ui_block_area_fitter.h"
#include "game/scene/game_start.h"
#include "game/scene/play_scene.h"
#include "platform/app/application.h"
#include "platform/app/options.h"
#include "platform/app/ui_input.h"
#include "platform/assets/assets.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage.h"
#include "platform/time/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/finger_click.h"
#include "platform/ui/screen.h"

namespace vellomar {

class GameHarness {
 public:
  struct Settings {
    int width = 1080;
    int height = 1920;
    // None: the program's own choice (the first level not yet won).
    std::optional<LevelNumber> level = LevelNumber{1, 1};
    std::optional<SafeAreaInsets> safeArea;
    uint32_t seed = 1;
    // The bot of --autoplay plays.
    bool autoplay = false;
    // Draw frames into a software target, for Screenshot.
    bool draws = false;
    // Puts into the store what a returning player's device holds, before the game starts.
    std::function<void(MemoryStore&)> storedBefore;
    // Runs on the program's shell before the game's scene is built, as the program starts a
    // recording or a replay there.
    std::function<void(Application&)> beforeScene;
  };

  // Loads the shipped content once per process (it is read-only and shared).
  static bool ContentReady() {
    static const bool ready = [] {
      Assets::SetRoot(VELLOMAR_SOURCE_ASSETS);
      return !CheckGameContent().has_value();
    }();
    return ready;
  }

  GameHarness() : GameHarness(Settings{}) {}
  explicit GameHarness(const Settings& settings) : _store(Storage::Install(std::make_unique<MemoryStore>())) {
    Time::Reset();
    Screen::Reset();
    _contentReady = ContentReady();
    if (settings.storedBefore) settings.storedBefore(_store);
    Options options;
    options.headless = true;
    options.width = settings.width;
    options.height = settings.height;
    options.seed = settings.seed;
    options.autoplay = settings.autoplay;
    options.level = settings.level;
    options.safeArea = settings.safeArea;
    // A screenshot asked for makes the headless run draw; the harness writes its own.
    if (settings.draws)
      options.screenshot = std::filesystem::temp_directory_path() / "vellomar_harness_unused.png";
    _application = std::make_unique<Application>(options, VELLOMAR_SOURCE_ASSETS);
    UiInput::Install(*_application);
    // The screen is the renderer's from the first frame on; the scene is built for it already.
    Screen::SetSize(settings.width, settings.height);
    if (settings.safeArea) Screen::SetSafeAreaInsets(*settings.safeArea);
    if (settings.beforeScene) settings.beforeScene(*_application);
    play = BuildGameScene(*_application);
  }

  ~GameHarness() {
    // As the program ends: the quit first, then the scene (whose end shuts the services down).
    SendApplicationQuit(_application->scene());
    _application.reset();
    Storage::Reset();
    Time::Reset();
    Screen::Reset();
  }

  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  bool contentReady() const { return _contentReady; }
  Application& application() const { return *_application; }
  Scene& scene() const { return _application->scene(); }
  MemoryStore& store() const { return _store; }
  MatchService& match() const { return *ServiceProvider::GetService<MatchService>(); }
  EventSystem& events() const { return *scene().GetSystem<EventSystem>(); }
  const UIBlockAreaFitter* panel() const { return play.blocks->blockAreaFitter(); }
  int BlocksLeft() const { return panel() != nullptr ? panel()->StandingBlocks() : 0; }
  int BlocksDestroyed() const {
    return panel() != nullptr ? panel()->MaxNumberOfBlocksCreated - panel()->StandingBlocks() : 0;
  }

  // Draws the current frame and writes it as PNG; false when this harness does not draw.
  bool Screenshot(const std::filesystem::path& file) {
    if (!_application->renderer().Draws()) return false;
    _application->renderSystem().DrawFrame();
    return _application->renderer().SaveScreenshot(file);
  }

  void Frames(int count) { _application->loop().RunFrames(count); }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.999f)); }

  // A point of the screen given as fractions of its width and height from the bottom left.
  static Vec2 At(float x, float y) {
    return {x * static_cast<float>(Screen::width()), y * static_cast<float>(Screen::height())};
  }
  void Press(float x, float y = 0.4f) { events().PointerDown(At(x, y)); }
  void Move(float x, float y = 0.4f) { events().PointerMove(At(x, y)); }
  void Release(float x, float y = 0.4f) { events().PointerUp(At(x, y)); }
  void Tap(float x = 0.5f, float y = 0.4f) {
    Press(x, y);
    Release(x, y);
  }
  // A finger's click at the centre of the active object named (or at the path) `name`, through
  // the event system as the driver's `click` does; false (with the reason printed) when it can't
  // be clicked: missing, hidden, not interactable or covered.
  bool Click(const std::string& name) {
    GameObject* target = scene().Find(name, false);
    if (target == nullptr) {
      std::fprintf(stderr, "no active object '%s'\n", name.c_str());
      return false;
    }
    if (const auto failure = FingerClick(*target)) {
      std::fprintf(stderr, "%s\n", failure->c_str());
      return false;
    }
    return true;
  }

  // Presses at `from`, moves to `to` in `steps` frames, releases there.
  void Drag(float from, float to, int steps = 10, float y = 0.4f) {
    Press(from, y);
    for (int i = 1; i <= steps; ++i) {
      Move(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps), y);
      Frames(1);
    }
    Release(to, y);
  }

  // Moves the paddle, through drags of the real pointer, under the lowest falling ball in play
  // (the finger stays down; it is lifted and put back near the middle before it leaves the
  // screen). A press held for this starts nothing while the match waits: call it only in play.
  void FollowBall() {
    const BallSystem& balls = *play.balls;
    const Ball* lowest = nullptr;
    for (int32_t i = 0; i < balls.BallsInPlay(); ++i) {
      const Ball& ball = balls.BallInPlay(i);
      if (ball.Rigidbody->velocity().y >= 0.f) continue;
      if (lowest == nullptr || ball.transform().position().y < lowest->transform().position().y)
        lowest = &ball;
    }
    if (lowest == nullptr) return;
    const float left = CameraLimits::WorldLeftAnchor() + play.paddle->PaddleSize;
    const float right = CameraLimits::WorldRightAnchor() - play.paddle->PaddleSize;
    const float wanted = (lowest->transform().position().x - left) / (right - left);
    const float now = (play.paddle->transform().position().x - left) / (right - left);
    if (!_fingerDown) {
      _fingerX = 0.5f;
      Press(_fingerX, 0.3f);
      _fingerDown = true;
    }
    float step = (wanted - now) / play.input->Speed;
    if (_fingerX + step < 0.02f || _fingerX + step > 0.98f) {
      Release(_fingerX, 0.3f);
      _fingerX = step > 0.f ? 0.1f : 0.9f;
      Press(_fingerX, 0.3f);
    }
    _fingerX += step;
    Move(_fingerX, 0.3f);
  }
  // Lifts the finger FollowBall holds down.
  void LiftFinger() {
    if (_fingerDown) Release(_fingerX, 0.3f);
    _fingerDown = false;
  }

  PlayScene play;

 private:
  bool _fingerDown = false;
  float _fingerX = 0.5f;
  MemoryStore& _store;
  std::unique_ptr<Application> _application;
  bool _contentReady = false;
};

}  // namespace vellomar
