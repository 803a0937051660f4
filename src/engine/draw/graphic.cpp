/*
 * Holds what graphics share beyond their setters: a changed size goes to the node's layout, a
 * changed look asks for a redraw, and one picture number serves all of them.
 */
#include "engine/draw/graphic.h"

#include "engine/core/describe.h"
#include "engine/scene/frame.h"
#include "engine/scene/node.h"

namespace Engine {

float Graphic::PreferredHeight() const { return PreferredHeightAt(GetNode()->Size().x); }

Rect Graphic::Bounds() const { return GetNode()->LocalRect(); }

void Graphic::SizeChanged() {
  // A member may be set before there is a node, and then no layout needs marking.
  if (GetNode()) GetNode()->MarkLayoutDirty();
}

uint64_t& Graphic::LatestPicture() {
  static uint64_t latest = 0;
  return latest;
}

void Graphic::PictureChanged() const {
  if (IsRunning()) RequestRedraw();
}

DESCRIBE(Graphic) {
  type.Field("color", &Graphic::GetColor, &Graphic::SetColor);
  type.Field("blocksPointer", &Graphic::BlocksPointer, &Graphic::SetBlocksPointer);
  type.Field("maskable", &Graphic::IsMaskable, &Graphic::SetMaskable);
  type.Property("alpha", &Graphic::Alpha, &Graphic::SetAlpha);
  type.Property("preferredWidth", &Graphic::PreferredWidth).Property("preferredHeight", &Graphic::PreferredHeight);
}

}  // namespace Engine
