// Sizes its node to what it holds: its layout group, else its text, else its children.
#pragma once

#include "engine/layout/layout_component.h"

namespace Engine {

class ContentFit final : public LayoutComponent {
 public:
  bool FitsWidth() const { return _width; }
  void SetFitsWidth(bool fits) { Change(_width, fits); }
  bool FitsHeight() const { return _height; }
  void SetFitsHeight(bool fits) { Change(_height, fits); }
  // Added to the content's size.
  Vec2 Extra() const { return _extra; }
  void SetExtra(Vec2 extra) { Change(_extra, extra); }
  Vec2 MinSize() const { return _minSize; }
  void SetMinSize(Vec2 size) { Change(_minSize, size); }
  // 0 sets no limit. A text that meets the largest width wraps.
  Vec2 MaxSize() const { return _maxSize; }
  void SetMaxSize(Vec2 size) { Change(_maxSize, size); }

  bool Fits(int axis) const { return axis == 0 ? _width : _height; }
  float LengthFor(float content, int axis) const;

 private:
  bool _width = false;
  bool _height = false;
  Vec2 _extra{0};
  Vec2 _minSize{0};
  Vec2 _maxSize{0};
};

}  // namespace Engine
