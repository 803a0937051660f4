/*
 * Draws a rectangle of colour or a sprite, which may be stretched, sliced or fitted. Draw settles
 * the rectangle first, then clips it to the filled share, and only then picks the painter call.
 */
#include "engine/draw/image.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/draw/painter.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

Rect Fitted(Vec2 shape, const Rect& room) {
  // The smaller ratio wins: a 200 by 100 shape in a 100 by 100 room is scaled by 0.5 to 100 by 50.
  const Vec2 size = shape * std::min(room.width / shape.x, room.height / shape.y);
  const Vec2 corner = room.Center() - size / 2.f;
  return {corner.x, corner.y, size.x, size.y};
}

}  // namespace

// NaN fails the comparison and so becomes 0.
void Image::SetFillAmount(float amount) { Repaint(_fillAmount, amount > 0 ? std::min(amount, 1.f) : 0); }

void Image::SetNativeSize() {
  if (!_sprite) return;
  Node& node = *GetNode();
  // Both anchors move to the pivot's place between them, so the parent's size no longer adds to
  // the node's.
  const Vec2 anchor = node.AnchorMin() + (node.AnchorMax() - node.AnchorMin()) * node.Pivot();
  node.SetAnchors(anchor, anchor);
  node.SetSizeDelta(_sprite->Size());
}

bool Image::IsOpaque() const {
  // A partial fill or a fitted sprite can leave part of the bounds bare.
  const bool whole = (!IsFilled() || _fillAmount == 1) && !(_sprite && _keepAspect);
  return whole && Alpha() == 1 && (!_sprite || _sprite->IsOpaque());
}

void Image::Draw(Painter& painter) const {
  const Rect rect = _sprite && _keepAspect ? Fitted(_sprite->Size(), Bounds()) : Bounds();
  // Clipping, unlike a smaller rectangle, cuts the sprite off without squeezing it.
  if (IsFilled() && _fillAmount < 1) painter.ClipTo(FilledPart(rect));

  if (!_sprite) return painter.Fill(rect, GetColor());
  if (_sliced && !_keepAspect && _sprite->Border() != SpriteBorder()) {
    return painter.DrawSliced(*_sprite, rect, GetColor());
  }
  painter.DrawSprite(*_sprite, rect, GetColor());
}

Rect Image::FilledPart(Rect whole) const {
  // Y points up. At 0.25 of a width of 200, a fill from the right moves x by 150 and keeps 50;
  // left and bottom keep their corner.
  const Vec2 hidden = whole.Size() * (1 - _fillAmount);
  if (_fill == ImageFill::Right) whole.x += hidden.x;
  if (_fill == ImageFill::Top) whole.y += hidden.y;
  (_fill == ImageFill::Left || _fill == ImageFill::Right ? whole.width : whole.height) *= _fillAmount;
  return whole;
}

DESCRIBE(ImageFill) {
  type.Enumerator("none", ImageFill::None).Enumerator("left", ImageFill::Left).Enumerator("right", ImageFill::Right);
  type.Enumerator("bottom", ImageFill::Bottom).Enumerator("top", ImageFill::Top);
}

DESCRIBE(Image) {
  type.Base<Graphic>();
  type.Field("sprite", &Image::GetSprite, &Image::SetSprite);
  type.Field("sliced", &Image::IsSliced, &Image::SetSliced);
  type.Field("keepAspect", &Image::KeepsAspect, &Image::SetKeepAspect);
  type.Field("fill", &Image::Fill, &Image::SetFill);
  type.Field("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
  type.Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace Engine
