// Draws the scene on a canvas.
#pragma once

#include <vector>

#include "engine/draw/glyph_cache.h"
#include "engine/draw/sprite_cache.h"
#include "engine/draw/text_pictures.h"
#include "engine/draw/viewport.h"

namespace Engine {

struct ShownGraphic;

class Renderer {
 public:
  explicit Renderer(Canvas& canvas) : _canvas(canvas), _sprites(canvas), _glyphs(canvas), _texts(canvas) {}

  // The whole picture afresh.
  void Draw();
  // For a canvas that keeps its picture, and a picture that another may follow at once: draws again only the areas
  // where the graphics in sight differ from those of the last picture, and nothing when none does. Sprites that are
  // changing size are stretched instead of rasterised anew, and a redraw is requested to sharpen them. Returns the
  // areas drawn, none when nothing was.
  std::vector<PixelRect> DrawChanges();
  // The next picture is drawn whole, as after the canvas has lost what it showed.
  void ForgetPicture() { _drawnSize = {0, 0}; }
  // How many pictures of labels have been composed.
  uint64_t TextsComposed() const { return _texts.Composed(); }

 private:
  // What a graphic looked like where it was drawn.
  struct Drawn {
    uint64_t graphic = 0;
    PixelRect area;
    Affine toWorld;
    Rect clip;
    float opacity = 0;
    uint64_t look = 0;

    bool LooksAlike(const Drawn& other) const;
  };

  // Those that show, each with its record, from the back to the front. Those hidden behind an opaque one are left out.
  std::vector<std::pair<ShownGraphic, Drawn>> InSight(const Viewport& viewport) const;
  // Where the pictures differ; empty when they are alike, and the whole canvas when their order has changed.
  std::vector<PixelRect> Differences(const std::vector<Drawn>& now) const;
  void DrawWithin(const std::vector<std::pair<ShownGraphic, Drawn>>& shown, const std::vector<PixelRect>& areas,
                  const Viewport& viewport);

  Canvas& _canvas;
  SpriteCache _sprites;
  GlyphCache _glyphs;
  TextPictures _texts;
  IntVec2 _drawnSize{0, 0};
  std::vector<Drawn> _drawn;
  // Drawn with near sizes, to be drawn again once they are exact.
  std::vector<PixelRect> _blurred;
};

// The scene as it would look in a window of that size. It needs no display.
Bitmap TakePicture(IntVec2 size = {kScreenWidth, kScreenHeight});

}  // namespace Engine
