// Fills its node's rectangle with a sprite or, without one, with its colour.
#pragma once

#include "engine/draw/graphic.h"
#include "engine/draw/sprite.h"

namespace Engine {

// The edge from which a filled image grows.
enum class ImageFill { None, Left, Right, Bottom, Top };

class Image final : public Graphic {
 public:
  Image() : Graphic(true) {}

  const Ref<Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(Ref<Sprite> sprite) { Remeasure(_sprite, std::move(sprite)); }
  // A sprite that has a border is sliced unless this is turned off.
  bool IsSliced() const { return _sliced; }
  void SetSliced(bool sliced) { Repaint(_sliced, sliced); }
  // Shows the sprite undistorted, as large as fits, in the middle.
  bool KeepsAspect() const { return _keepAspect; }
  void SetKeepAspect(bool keep) { Repaint(_keepAspect, keep); }

  ImageFill Fill() const { return _fill; }
  void SetFill(ImageFill fill) { Repaint(_fill, fill); }
  bool IsFilled() const { return _fill != ImageFill::None; }
  // The share of a filled image that shows, kept between 0 and 1.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);

  // Gives the node the sprite's size and stops it stretching with its parent. Without a sprite it does nothing.
  void SetNativeSize();

  bool IsOpaque() const override;
  float PreferredWidth() const override { return _sprite ? _sprite->Size().x : 0; }
  float PreferredHeightAt(float) const override { return _sprite ? _sprite->Size().y : 0; }
  void Draw(Painter& painter) const override;

 private:
  Rect FilledPart(Rect whole) const;

  Ref<Sprite> _sprite;
  bool _sliced = true;
  bool _keepAspect = false;
  ImageFill _fill = ImageFill::None;
  float _fillAmount = 1;
};

}  // namespace Engine
