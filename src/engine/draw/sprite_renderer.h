// Draws a sprite at its native size around its node's position, whatever the node's rectangle: a thing of the world.
#pragma once

#include "engine/draw/graphic.h"
#include "engine/draw/sprite.h"

namespace Engine {

class SpriteRenderer final : public Graphic {
 public:
  SpriteRenderer() : Graphic(false) {}

  const Ref<Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(Ref<Sprite> sprite) { Repaint(_sprite, std::move(sprite)); }

  float PreferredWidth() const override { return 0; }
  float PreferredHeightAt(float) const override { return 0; }
  Rect Bounds() const override;
  void Draw(Painter& painter) const override;

 private:
  Ref<Sprite> _sprite;
};

}  // namespace Engine
