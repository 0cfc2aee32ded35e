#pragma once

// The real game, headless (the game harness: the program's own start-up and play scene), with the
// match-frame benchmark's levels as its first world, and what the benchmark reads of it.
#include <memory>
#include <optional>

namespace vellomar {

class BallSystem;
class FrameLoop;
class GameHarness;
class MatchService;
class PowerUpSystem;
class Scene;
class UIBlockAreaFitter;
class VFXPool;

// World coordinates of what bounds play.
struct PlayArea {
  float left = 0.f, right = 0.f;  // the safe area's edges, where the walls stand
  float paddleY = 0.f;
  float gridBottom = 0.f;  // the lowest row of blocks
  float deadZoneY = 0.f;
};

class BenchGame {
 public:
  // Levels of the first world. The full grid of ordinary blocks; the full grid whose bottom row
  // sets off every column, so one hit anywhere on it clears all 1936 cells; the full grid,
  // indestructible but for its bottom four rows of ordinary blocks.
  static constexpr int kFullGridLevel = 0;
  static constexpr int kChainLevel = 1;
  static constexpr int kStandingGridLevel = 2;

  // Frames drawn into the window-less software target of this size, at the end of every frame.
  struct Drawing {
    int width = 540;
    int height = 960;
  };

  explicit BenchGame(std::optional<Drawing> drawing = std::nullopt);
  ~BenchGame();
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  Scene& GetScene() const;
  FrameLoop& Loop() const;
  MatchService& Match() const;
  BallSystem& Balls() const;
  // The block panel of the current match.
  UIBlockAreaFitter& Panel() const;
  VFXPool& Effects() const;
  PowerUpSystem& PowerUps() const;
  // Break effects playing now.
  int EffectsRunning() const;
  PlayArea Area() const;
  // The paddle's world x now, and the drag value that moves it to `x`.
  float PaddleX() const;
  float PaddleInputFor(float x) const;

 private:
  std::unique_ptr<GameHarness> _harness;
};

}  // namespace vellomar
