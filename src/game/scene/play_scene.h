#pragma once

#include "game/scene/game_screens.h"

namespace vellomar {

class BallSystem;
class BlockSystem;
class Camera;
class Canvas;
class DragInput;
class Paddle;
class PlayAreaFitter;
class PowerUpSystem;
class Scene;
class SpriteAtlas;

// The collision layers of the match. Balls meet walls, blocks and the paddle but never each
// other; power-ups meet only the paddle; the paddle meets no block (a block breaks on any touch).
struct PlayLayers {
  static constexpr int kDefault = 0;  // walls
  static constexpr int kBall = 8;
  static constexpr int kPaddle = 9;
  static constexpr int kPowerUp = 10;
  static constexpr int kBlock = 11;
};

// The authored sizes of the play scene, world units unless said otherwise. The camera shows a
// fixed height; blocks are about 0.12 wide on a phone, so the ball is about one block across.
struct PlayTuning {
  static constexpr float kCameraHalfHeight = 5.f;
  static constexpr float kBallRadius = 0.06f;
  static constexpr float kPaddleWidth = 1.1f;
  static constexpr float kPaddleThickness = 0.2f;
  // Below the box's centre by more than its half height, so a ball met on the box's end still
  // leaves upwards; a ball at the very end leaves about 45 degrees off straight up.
  static constexpr float kAnchorDepth = 0.55f;
  static constexpr float kPaddleAboveBottom = 1.f;
  static constexpr float kDeadZoneBelowBottom = 0.3f;
  static constexpr float kWallThickness = 1.f;
  static constexpr float kPowerUpSize = 0.36f;
  // Canvas units (the canvas is authored for 1080 x 1920).
  static constexpr float kHudHeight = 100.f;
  static constexpr float kBlockPanelSize = 1000.f;
};

// What the play scene is made of, for the program, its tests and its benchmarks.
struct PlayScene {
  Camera* camera = nullptr;
  PlayAreaFitter* playArea = nullptr;
  BallSystem* balls = nullptr;
  Paddle* paddle = nullptr;
  PowerUpSystem* powerUps = nullptr;
  BlockSystem* blocks = nullptr;
  Canvas* canvas = nullptr;
  DragInput* input = nullptr;
  UIGameplay* gameplay = nullptr;
  GameScreens screens;
};

// Builds the match's scene: the camera with its limits, the walls on the safe area's edges, the
// dead zone, the ball system with its pool, the paddle with its visuals and aiming guide, the
// power-ups, and the game's canvas with the two block panels under every screen of the game. Parts that
// request the match service are composed after the ball system exists (the service finds it when it is first
// requested). The sound packs and the awaitable waits' manager are the caller's. No level is loaded.
PlayScene BuildPlayScene(Scene& scene, const SpriteAtlas& atlas);

}  // namespace vellomar
