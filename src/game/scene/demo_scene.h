#pragma once

namespace vellomar {

class Scene;
class SpriteAtlas;

// Until the game's own scene exists: balls bouncing among four walls and rows of blocks
// that vanish when a ball hits them, seen by an orthographic camera, with a caption.
struct DemoSettings {
  static constexpr int kBallLayer = 8;      // balls pass through each other
  static constexpr float kHalfWidth = 5.f;  // of the room inside the walls, world units
  static constexpr float kHalfHeight = 8.5f;

  int balls = 12;
  int blockColumns = 10;
  int blockRows = 8;
};

void BuildDemoScene(Scene& scene, const SpriteAtlas& atlas, const DemoSettings& settings = {});

}  // namespace vellomar
