/*
 * Centres the sprite's native size on the node's origin and gives the painter that same rectangle;
 * without a sprite the bounds have no size and nothing is drawn.
 */
#include "engine/draw/sprite_renderer.h"

#include "engine/core/describe.h"
#include "engine/draw/painter.h"

namespace Engine {

Rect SpriteRenderer::Bounds() const {
  const Vec2 size = _sprite ? _sprite->Size() : Vec2(0);
  return {-size.x / 2, -size.y / 2, size.x, size.y};
}

void SpriteRenderer::Draw(Painter& painter) const {
  if (_sprite) painter.DrawSprite(*_sprite, Bounds(), GetColor());
}

DESCRIBE(SpriteRenderer) {
  type.Base<Graphic>();
  type.Field("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite);
}

}  // namespace Engine
