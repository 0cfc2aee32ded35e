#pragma once

#include "framework/core/vec.h"
#include "platform/scene/component.h"
#include "platform/ui/text_anchor.h"

namespace vellomar {

class RectTransform;

struct RectOffset {
  float left = 0.f;
  float right = 0.f;
  float top = 0.f;
  float bottom = 0.f;
};

// Places the active child rectangles of its object in a grid of equal cells, row by row (or
// column by column) from a start corner. Runs after the frame's updates while enabled; a
// disabled grid leaves its children where they are.
class GridLayoutGroup : public Cloneable<GridLayoutGroup> {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize() const { return _cellSize; }
  void SetCellSize(Vec2 size) { _cellSize = size; }
  Vec2 spacing() const { return _spacing; }
  void SetSpacing(Vec2 spacing) { _spacing = spacing; }
  const RectOffset& padding() const { return _padding; }
  void SetPadding(const RectOffset& padding) { _padding = padding; }
  Corner startCorner() const { return _startCorner; }
  void SetStartCorner(Corner corner) { _startCorner = corner; }
  Axis startAxis() const { return _startAxis; }
  void SetStartAxis(Axis axis) { _startAxis = axis; }
  TextAnchor childAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; }
  Constraint constraint() const { return _constraint; }
  void SetConstraint(Constraint constraint) { _constraint = constraint; }
  int constraintCount() const { return _constraintCount; }
  // Kept at 1 or more.
  void SetConstraintCount(int count) { _constraintCount = count < 1 ? 1 : count; }

  // Lays the children out now.
  void LayoutChildren();

  void OnEnable() override { LayoutChildren(); }
  void LateUpdate() override { LayoutChildren(); }

 private:
  Vec2 _cellSize{100.f, 100.f};
  Vec2 _spacing{0.f, 0.f};
  RectOffset _padding{};
  Corner _startCorner = Corner::UpperLeft;
  Axis _startAxis = Axis::Horizontal;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
  Constraint _constraint = Constraint::Flexible;
  int _constraintCount = 2;
};

}  // namespace vellomar
