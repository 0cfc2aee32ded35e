/*
 * Keeps the stage clock: a switch adds the time since the last one to the stage being left.
 */
#include "platform/render/renderer.h"

namespace vellomar {

void Renderer::SetProfile(DrawProfile* profile) {
  _profile = profile;
  _stage = DrawStage::Count;
}

void Renderer::SwitchStage(DrawStage stage) {
  DrawPending();
  const auto now = std::chrono::steady_clock::now();
  // Count means no interval is open, so time between frames is charged to no stage.
  if (_stage != DrawStage::Count)
    _profile->seconds[static_cast<size_t>(_stage)] +=
        std::chrono::duration<double>(now - _stageStart).count();
  _stage = stage;
  _stageStart = now;
}

void Renderer::EndProfiledFrame() {
  if (_profile == nullptr || _stage == DrawStage::Count) return;
  SwitchStage(DrawStage::Count);
  ++_profile->frames;
}

}  // namespace vellomar
