#include "platform/render/render_system.h"

#include <algorithm>
#include <iterator>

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
  // Holes are closed at each draw; a scene that is not drawn (headless play) closes them here
  // instead, before the list would grow, so it stays as long as the most drawables ever enabled.
  if (_holes > 0 && _drawables.size() == _drawables.capacity()) SortDrawables();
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
  // A hole, closed before the next draw: the others keep their order, so the list needs no sort.
  _drawables[static_cast<size_t>(index)] = nullptr;
  ++_holes;
  drawable._listIndex = -1;
}

void RenderSystem::SortDrawables() {
  const auto before = [](const WorldDrawable* a, const WorldDrawable* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->_sequence < b->_sequence;
  };
  const size_t added = _drawables.size() - _sortedCount;
  if (_holes == 0 && added == 0 && std::is_sorted(_drawables.begin(), _drawables.end(), before)) return;
  size_t sorted = _sortedCount;
  if (_holes > 0) {
    // Closing the holes keeps the order; the sorted part shrinks by the holes it had.
    size_t kept = 0;
    for (size_t i = 0; i < _drawables.size(); ++i) {
      if (i == _sortedCount) sorted = kept;
      if (_drawables[i] != nullptr) _drawables[kept++] = _drawables[i];
    }
    if (_sortedCount == _drawables.size()) sorted = kept;
    _drawables.resize(kept);
    _holes = 0;
  }
  // Those enabled since the last draw are sorted among themselves and merged in; a sorting order
  // changed meanwhile leaves the whole list to sort.
  const auto middle = _drawables.begin() + static_cast<std::ptrdiff_t>(sorted);
  std::sort(middle, _drawables.end(), before);
  _merged.clear();
  _merged.reserve(_drawables.capacity());  // both buffers as roomy, so swapping them never shrinks the list
  std::merge(_drawables.begin(), middle, middle, _drawables.end(), std::back_inserter(_merged), before);
  _drawables.swap(_merged);
  if (!std::is_sorted(_drawables.begin(), _drawables.end(), before))
    std::sort(_drawables.begin(), _drawables.end(), before);
  for (size_t i = 0; i < _drawables.size(); ++i) _drawables[i]->_listIndex = static_cast<int>(i);
  _sortedCount = _drawables.size();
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

  SortDrawables();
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
