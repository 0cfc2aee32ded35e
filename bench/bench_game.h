#pragma once

// The real game, headless (the game harness: the program's own start-up and play scene), with the
// match-frame benchmark's levels as its first world, and what the benchmark reads of it.
#include <cstdint>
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
  // indestructible but for its bottom four rows of ordinary blocks. These three drop nothing by
  // range, so from ten balls on nothing drops. Last the full grid of ordinary blocks that drops
  // by range whatever the number of balls: splits and throws fall as long as the balls are not
  // at their limit.
  static constexpr int kFullGridLevel = 0;
  static constexpr int kChainLevel = 1;
  static constexpr int kStandingGridLevel = 2;
  static constexpr int kDropsLevel = 3;
  // The seed of the game's random source at each start of a case, so a case replays the same.
  static constexpr uint64_t kSeed = 1;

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
  // Brings the physics world up to date with blocks just laid out, as the first frame after a
  // load otherwise would: a load is not a frame of play.
  void SettleLayout() const;
  // The paddle's world x now, and the drag value that moves it to `x`.
  float PaddleX() const;
  float PaddleInputFor(float x) const;

 private:
  std::unique_ptr<GameHarness> _harness;
};

}  // namespace vellomar
