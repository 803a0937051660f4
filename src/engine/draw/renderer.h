// Draws the scene on a canvas.
#pragma once

#include <memory>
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

  // The whole picture afresh, with every sprite, however long its pixels take.
  void Draw();
  // For a canvas that keeps its picture, and a picture that another may follow at once: draws again only the areas
  // where the graphics in sight differ from those of the last picture, and nothing when none does. Sprites that are
  // changing size are stretched instead of rasterised anew, and a redraw is requested to sharpen them. Large sprites
  // are left out until the worker has decoded them, and the areas that went without them are drawn again once it
  // has. Returns the areas drawn, none when nothing was.
  std::vector<PixelRect> DrawChanges();
  // The next picture is drawn whole, as after the canvas has lost what it showed.
  void ForgetPicture() { _drawnSize = {0, 0}; }
  // How many pictures of labels have been composed, and the bytes of those kept.
  uint64_t TextsComposed() const { return _texts.Composed(); }
  size_t TextPictureBytes() const { return _texts.Bytes(); }
  // How many pictures of what lies beneath a changing graphic have been kept.
  uint64_t PicturesBeneathKept() const { return _keptBeneath; }

 private:
  // What a graphic looked like where it was drawn.
  struct Drawn {
    uint64_t graphic = 0;
    PixelRect area;
    // In the node's space: a size that changes by less than a pixel may still change the picture.
    Rect bounds;
    Affine toWorld;
    Rect clip;
    float opacity = 0;
    uint64_t look = 0;

    bool LooksAlike(const Drawn& other) const;
  };
  // What lay beneath a graphic that changed, over the area where it can change: the graphics in order, and the
  // picture they made there once it was kept.
  struct Beneath {
    uint64_t graphic = 0;
    PixelRect area;
    std::vector<Drawn> drawn;
    std::unique_ptr<Texture> picture;
    uint64_t used = 0;

    bool Shows(uint64_t over, const PixelRect& within, const std::vector<Drawn>& graphics) const;
  };
  using Shown = std::vector<std::pair<ShownGraphic, Drawn>>;

  // Those that show, each with its record, from the back to the front. Those hidden behind an opaque one are left out.
  Shown InSight(const Viewport& viewport) const;
  // Where the pictures differ; empty when they are alike, and the whole canvas when their order has changed. Marks
  // those that are new or look otherwise.
  std::vector<PixelRect> Differences(const std::vector<Drawn>& now, std::vector<bool>& changed) const;
  // With no areas, everywhere. An area may grow to hold a picture beneath that is kept.
  void DrawWithin(const Shown& shown, std::vector<PixelRect>& areas, const std::vector<bool>& changed,
                  const Viewport& viewport);
  // Draws, or copies when it was kept, what lies beneath the first graphic that changed in the area. Returns the
  // first graphic still to be drawn there.
  size_t DrawBeneath(const Shown& shown, const std::vector<bool>& changed, PixelRect& area, const Viewport& viewport);
  void Draw(const ShownGraphic& graphic, const Viewport& viewport);

  Canvas& _canvas;
  SpriteCache _sprites;
  GlyphCache _glyphs;
  TextPictures _texts;
  IntVec2 _drawnSize{0, 0};
  std::vector<Drawn> _drawn;
  // Drawn with near sizes, to be drawn again once they are exact.
  std::vector<PixelRect> _blurred;
  // Drawn without the sprites whose pixels are on their way.
  std::vector<PixelRect> _waiting;
  uint64_t _picture = 0;
  // Kept pictures beneath, the one used longest ago first to give way; and what lay beneath in the last picture,
  // kept once it stays so for one more.
  std::vector<Beneath> _beneath;
  Beneath _lastBeneath;
  uint64_t _keptBeneath = 0;
};

// The scene as it would look in a window of that size. It needs no display.
Bitmap TakePicture(IntVec2 size = {kScreenWidth, kScreenHeight});

}  // namespace Engine
