#pragma once

namespace vellomar {

class Scene;
class SpriteAtlas;

// Until the game's own scene exists: balls bouncing among four walls and rows of blocks
// that vanish when a ball hits them, seen by an orthographic camera, with a caption.
struct DemoSettings {
  int balls = 48;
  int blockColumns = 10;
  int blockRows = 6;
};

void BuildDemoScene(Scene& scene, const SpriteAtlas& atlas, const DemoSettings& settings = {});

}  // namespace vellomar
