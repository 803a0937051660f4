#include "engine/draw/sprite.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <sstream>

#include "engine/assets/asset_source.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/draw/decode_worker.h"

namespace Engine {
namespace {

constexpr float kLongestRaster = Bitmap::kLongestSide;
// The rasteriser gives strokes one width in both directions, which shows when it stretches by more than this.
constexpr float kMostUnevenStretch = 1.25f;

Vec2 ReadSize(pugi::xml_node root) {
  const Vec2 size(root.attribute("width").as_float(), root.attribute("height").as_float());
  if (std::string_view(root.name()) != "svg" || !(size.x > 0 && size.y > 0 && std::isfinite(size.x * size.y))) {
    throw std::runtime_error("the root must be an <svg> with a width and a height");
  }
  // The bound of a PNG's side, which also bounds the quarter-size raster that tells whether it has holes.
  if (std::max(size.x, size.y) > kLongestRaster) {
    throw std::runtime_error(fmt::format("a picture's side may have {} pixels at most", kLongestRaster));
  }
  return size;
}

SpriteBorder ReadBorder(pugi::xml_attribute slice, Vec2 size) {
  if (!slice) return {};
  SpriteBorder border;
  std::istringstream numbers(slice.value());
  numbers >> border.left >> border.top >> border.right >> border.bottom;
  if (!numbers || std::min({border.left, border.top, border.right, border.bottom}) < 0 ||
      border.left + border.right > size.x || border.top + border.bottom > size.y) {
    throw std::runtime_error("data-slice must be four lengths, left top right bottom, that fit the picture");
  }
  return border;
}

Ref<Asset> ReadSprite(AssetFile file) {
  return file.path.ends_with(".svg") ? Sprite::FromSvg(file.content, file.path)
                                     : Sprite::FromPng(file.content, file.path);
}

Ref<Asset> ReadAtlas(AssetFile folder) { return MakeRef<SpriteAtlas>(folder.source.LoadAll<Sprite>(folder.path)); }

const AssetFormat kSpriteFormat(TypeOf<Sprite>(), {".svg", ".png"}, ReadSprite);
const AssetFormat kAtlasFormat(TypeOf<SpriteAtlas>(), {}, ReadAtlas);

}  // namespace

Sprite::Sprite(Vec2 size, std::string content, bool isVector, std::string path)
    : _size(size), _content(std::move(content)), _isVector(isVector), _path(std::move(path)) {
  static std::atomic<uint64_t> lastId = 0;
  _id = ++lastId;
}

Ref<Sprite> Sprite::FromSvg(std::string_view text, std::string path) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) throw std::runtime_error(parsed.description());

  pugi::xml_node root = document.document_element();
  const Vec2 size = ReadSize(root);
  const SpriteBorder border = ReadBorder(root.attribute("data-slice"), size);
  if (!root.attribute("viewBox")) root.append_attribute("viewBox") = fmt::format("0 0 {} {}", size.x, size.y).c_str();
  for (const char* name : {"width", "height", "preserveAspectRatio"}) root.remove_attribute(name);

  std::ostringstream sizeless;
  root.print(sizeless, "", pugi::format_raw);
  Ref<Sprite> sprite(new Sprite(size, sizeless.str().substr(std::size("<svg") - 1), true, std::move(path)));
  sprite->_border = border;
  return sprite;
}

Ref<Sprite> Sprite::FromPng(std::string_view bytes, std::string path) {
  // Both refuse a size past the bound before they decode. A small one is decoded whole, so that a damaged file is
  // refused as it is loaded; a large one would keep the frame that loads it waiting.
  const IntVec2 declared = Bitmap::DeclaredSize(bytes);
  const Vec2 size = IsLarge(declared) ? declared : Bitmap::Decode(bytes).size;
  return Ref<Sprite>(new Sprite(size, std::string(bytes), false, std::move(path)));
}

IntVec2 Sprite::RasterSizeFor(IntVec2 shown) const {
  if (!_isVector) return _size;

  Vec2 size = shown;
  const Vec2 stretch = size / _size;
  const auto [least, most] = std::minmax({stretch.x, stretch.y});
  if (most > least * kMostUnevenStretch) size = _size * std::min(most, 2 * least);
  size /= std::max({1.f, size.x / kLongestRaster, size.y / kLongestRaster});
  return {std::max(1.f, std::round(size.x)), std::max(1.f, std::round(size.y))};
}

Bitmap Sprite::Rasterize(IntVec2 size) const { return Bitmap::Decode(Source(size)); }

std::string Sprite::Source(IntVec2 size) const {
  if (!_isVector) return _content;
  return fmt::format(R"(<svg width="{}" height="{}" preserveAspectRatio="none"{})", size.x, size.y, _content);
}

bool Sprite::IsLarge(Vec2 size) { return double{size.x} * size.y > Bitmap::kMostPixelsInFrame; }

bool Sprite::IsLarge() const { return IsLarge(_size); }

std::optional<Bitmap> Sprite::RasterizeLarge(IntVec2 size, bool wait) const {
  if (_damaged) return std::nullopt;
  if (wait) {
    // Drawn here and now: what the worker may still be decoding is let go, so that the sprite holds no second copy.
    _pending = nullptr;
    try {
      Bitmap bitmap = Rasterize(size);
      if (!_opaque) _opaque = bitmap.IsOpaque();
      return bitmap;
    } catch (const std::exception& error) {
      Refuse(error.what());
      return std::nullopt;
    }
  }

  // Another size asked for lets go of the one on its way, which the worker then skips unless it has begun.
  if (!_pending || _pendingSize != size) {
    _pending = DecodeLater(Source(size));
    _pendingSize = size;
  }
  if (!_pending || !_pending->IsReady()) return std::nullopt;
  std::shared_ptr<PendingBitmap> arrived = std::exchange(_pending, nullptr);
  if (!arrived->Failure().empty()) {
    Refuse(arrived->Failure());
    return std::nullopt;
  }
  if (!_opaque) _opaque = arrived->IsOpaque();
  return std::move(arrived->Pixels());
}

void Sprite::Refuse(const std::string& reason) const {
  _damaged = true;
  _pending = nullptr;
  LogError(fmt::format("{}: {}", _path.empty() ? "a picture" : _path, reason));
}

bool Sprite::IsOpaque() const {
  if (IsLarge()) return _opaque.value_or(false);
  if (!_opaque) {
    // A quarter of the size shows a hole as a pixel that is partly see-through.
    const Bitmap bitmap =
        Rasterize(_isVector ? IntVec2(std::max(_size.x / 4, 1.f), std::max(_size.y / 4, 1.f)) : IntVec2(_size));
    _opaque = bitmap.IsOpaque();
  }
  return *_opaque;
}

Ref<Sprite> SpriteAtlas::Find(std::string_view spriteName) const {
  const auto found = std::ranges::find_if(_sprites, [&](auto& sprite) { return sprite->name == spriteName; });
  return found == _sprites.end() ? nullptr : *found;
}

DESCRIBE(Sprite) { type.Property("size", &Sprite::Size); }

DESCRIBE(SpriteAtlas) { type.Property("sprites", &SpriteAtlas::Sprites).Method("Find", &SpriteAtlas::Find); }

}  // namespace Engine
