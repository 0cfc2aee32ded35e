#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/color.h"
#include "platform/scene/frame_system.h"

namespace vellomar {

class Camera;
class Renderer;
class Scene;
class SpriteAtlas;
class WorldDrawable;
struct OrthographicProjection;

// Something drawn after the world, in screen pixels: the canvas of the user interface,
// overlays. Layers draw in ascending order, ties in the order they were added.
class IDrawLayer {
 public:
  virtual ~IDrawLayer() = default;
  virtual void Draw(Renderer& renderer, const OrthographicProjection& view) = 0;
};

// The scene's draw pass, run at the end of each frame: clear to the camera's background,
// world drawables by sorting order, then the layers. Install it with Install() before the
// scene's objects are made, so every drawable finds it when it is enabled.
class RenderSystem final : public IFrameSystem {
 public:
  RenderSystem(Renderer& renderer, const SpriteAtlas& atlas) : _renderer(renderer), _atlas(atlas) {}
  // Adds the system to the scene and to its frame loop.
  static RenderSystem& Install(Scene& scene, Renderer& renderer, const SpriteAtlas& atlas);

  Renderer& renderer() const { return _renderer; }
  const SpriteAtlas& atlas() const { return _atlas; }

  // The camera the world is seen through: the last one enabled.
  Camera* camera() const { return _camera; }
  void SetCamera(Camera* camera) { _camera = camera; }
  void ForgetCamera(const Camera& camera);

  void Add(WorldDrawable& drawable);
  void Remove(WorldDrawable& drawable);
  int drawableCount() const { return static_cast<int>(_drawables.size() - _holes); }

  void AddLayer(IDrawLayer& layer, int order = 0);
  void RemoveLayer(const IDrawLayer& layer);

  // Off: frames are not drawn (a headless run draws only the frame it writes).
  void SetDrawing(bool drawing) { _drawing = drawing; }
  bool drawing() const { return _drawing; }
  Color clearColorWithoutCamera{0.f, 0.f, 0.f, 1.f};

  void PreUpdate() override;
  void EndOfFrame() override;
  // Draws one frame now, whatever SetDrawing says.
  void DrawFrame();

 private:
  struct LayerEntry {
    IDrawLayer* layer;
    int order;
    uint64_t sequence;
  };
  void SyncCameraSize();
  // Brings the list into drawing order: holes closed, drawables enabled since the last draw
  // merged in, everything sorted again only if a sorting order changed.
  void SortDrawables();

  Renderer& _renderer;
  const SpriteAtlas& _atlas;
  Camera* _camera = nullptr;
  // In drawing order up to _sortedCount, then the ones enabled since; null where one was removed.
  std::vector<WorldDrawable*> _drawables;
  std::vector<WorldDrawable*> _merged;  // the merge's room, kept so a frame allocates nothing
  size_t _sortedCount = 0;
  size_t _holes = 0;
  std::vector<LayerEntry> _layers;
  uint64_t _nextSequence = 1;
  bool _drawing = true;
};

}  // namespace vellomar
