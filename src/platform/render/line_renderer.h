#pragma once

#include <vector>

#include "framework/core/vec.h"
#include "platform/render/color.h"
#include "platform/render/world_drawable.h"

namespace vellomar {

// A polyline through its points, `width` world units wide. Points are world positions, or
// relative to the object when useWorldSpace is off.
class LineRenderer final : public Cloneable<LineRenderer, WorldDrawable> {
 public:
  float width = 0.1f;
  Color color = Color::White();
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(_positions.size()); }
  // New points start at the origin.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (reading one gives the origin).
  void SetPosition(int index, const Vec3& position);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> positions) { _positions = std::move(positions); }
  const std::vector<Vec3>& positions() const { return _positions; }

  void Draw(const WorldDrawContext& context) const override;
  // The game's lines are its aiming guide, an effect.
  DrawStage drawStage() const override { return DrawStage::Effects; }

 private:
  std::vector<Vec3> _positions;
};

}  // namespace vellomar
