// Keeps each label's laid-out glyphs composed on one texture of its own, so that a line is drawn as one copy instead
// of one blend a glyph, and is composed again only when what it shows changes. A picture goes with its label.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/draw/canvas.h"
#include "engine/text/font.h"

namespace Engine {

class TextPictures {
 public:
  // A glyph as it is placed on the picture: its pen in whole pixels from the picture's origin, and its colour as
  // 0xAARRGGBB.
  struct Placed {
    GlyphShape shape;
    IntVec2 pen{0, 0};
    uint32_t color = 0;

    bool operator==(const Placed&) const = default;
  };

  // What to copy, and where its top left lies from the origin of the glyphs' pens.
  struct Picture {
    Texture* texture = nullptr;  // Null when nothing shows.
    IntVec2 offset{0, 0};
  };

  explicit TextPictures(Canvas& canvas) : _canvas(canvas) {}

  // The picture of those glyphs for the owner (a graphic's id twice, and 1 more for the layer of its outline), composed
  // again only when they
  // differ from the last ones asked for it. Good until the next call. Null when they are too many pixels for one.
  std::optional<Picture> Find(uint64_t owner, const std::vector<Placed>& glyphs);
  // Lets the pictures of graphics that are gone go with them.
  void ForgetGone();
  // How many pictures have been composed, and the bytes of those kept.
  uint64_t Composed() const { return _composed; }
  size_t Bytes() const { return _bytes; }

 private:
  struct Entry {
    std::vector<Placed> glyphs;
    std::unique_ptr<Texture> texture;
    IntVec2 offset{0, 0};
    size_t bytes = 0;
    uint64_t lastUse = 0;
    bool fits = true;
  };

  void Compose(Entry& entry, const std::vector<Placed>& glyphs);
  void MakeRoom(size_t bytes, uint64_t keep);

  Canvas& _canvas;
  std::unordered_map<uint64_t, Entry> _entries;
  size_t _bytes = 0;
  // How many engine objects had ended when those gone were last looked for.
  uint64_t _ended = 0;
  uint64_t _uses = 0;
  uint64_t _composed = 0;
};

}  // namespace Engine
