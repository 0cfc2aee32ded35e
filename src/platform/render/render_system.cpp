#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/world_drawable.h"
#include "platform/scene/scene.h"

namespace vellomar {

RenderSystem& RenderSystem::Install(Scene& scene, Renderer& renderer, const SpriteAtlas& atlas) {
  RenderSystem& system = scene.AddSystem<RenderSystem>(renderer, atlas);
  scene.AddFrameSystem(system, FrameOrder::Rendering);
  return system;
}

void RenderSystem::ForgetCamera(const Camera& camera) {
  if (_camera == &camera) _camera = nullptr;
}

void RenderSystem::Add(WorldDrawable& drawable) {
  if (drawable._listIndex >= 0) return;
  drawable._listIndex = static_cast<int>(_drawables.size());
  drawable._sequence = _nextSequence++;
  _drawables.push_back(&drawable);
}

void RenderSystem::Remove(WorldDrawable& drawable) {
  const int index = drawable._listIndex;
  if (index < 0 || index >= static_cast<int>(_drawables.size()) ||
      _drawables[static_cast<size_t>(index)] != &drawable) {
    return;
  }
  WorldDrawable* last = _drawables.back();
  _drawables[static_cast<size_t>(index)] = last;
  last->_listIndex = index;
  _drawables.pop_back();
  drawable._listIndex = -1;
}

void RenderSystem::AddLayer(IDrawLayer& layer, int order) {
  RemoveLayer(layer);
  _layers.push_back(LayerEntry{&layer, order, _nextSequence++});
  std::stable_sort(_layers.begin(), _layers.end(), [](const LayerEntry& a, const LayerEntry& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
}

void RenderSystem::RemoveLayer(const IDrawLayer& layer) {
  std::erase_if(_layers, [&](const LayerEntry& entry) { return entry.layer == &layer; });
}

void RenderSystem::SyncCameraSize() {
  if (_camera != nullptr) _camera->SetPixelSize(_renderer.Width(), _renderer.Height());
}

void RenderSystem::PreUpdate() { SyncCameraSize(); }

void RenderSystem::EndOfFrame() {
  if (_drawing && _renderer.Draws()) DrawFrame();
}

void RenderSystem::DrawFrame() {
  SyncCameraSize();
  OrthographicProjection view;
  if (_camera != nullptr) {
    view = _camera->projection();
  } else {
    view.pixelWidth = _renderer.Width();
    view.pixelHeight = _renderer.Height();
  }
  _renderer.MarkStage(DrawStage::Clear);
  _renderer.BeginFrame(_camera != nullptr ? _camera->backgroundColor : clearColorWithoutCamera);
  _renderer.MarkStage(DrawStage::WorldSprites);

  // The list stays sorted between frames; it is sorted again only after an order changed
  // or a removal moved the last drawable into a hole.
  const auto before = [](const WorldDrawable* a, const WorldDrawable* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->_sequence < b->_sequence;
  };
  if (!std::is_sorted(_drawables.begin(), _drawables.end(), before)) {
    std::sort(_drawables.begin(), _drawables.end(), before);
    for (size_t i = 0; i < _drawables.size(); ++i) _drawables[i]->_listIndex = static_cast<int>(i);
  }
  if (_camera != nullptr) {
    const Sprite particle = _atlas.Find(GeneratedSprites::kParticle);
    const WorldDrawContext context{_renderer, view, _atlas, particle};
    if (_renderer.profile() == nullptr) {
      for (const WorldDrawable* drawable : _drawables) drawable->Draw(context);
    } else {
      for (const WorldDrawable* drawable : _drawables) {
        _renderer.MarkStage(drawable->drawStage());
        drawable->Draw(context);
      }
    }
  }
  for (const LayerEntry& entry : _layers) entry.layer->Draw(_renderer, view);
  _renderer.EndFrame();
  _renderer.EndProfiledFrame();
}

}  // namespace vellomar
