#include "engine/draw/bitmap.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;

}  // namespace

int NearestPixel(float coordinate) {
  constexpr float kFarthest = 1 << 24;
  return std::floor(std::fmin(std::fmax(coordinate, -kFarthest), kFarthest) + 0.5f);
}

PixelRect PixelRect::Between(Vec2 topLeft, Vec2 bottomRight) {
  const int left = NearestPixel(topLeft.x);
  const int top = NearestPixel(topLeft.y);
  return {left, top, NearestPixel(bottomRight.x) - left, NearestPixel(bottomRight.y) - top};
}

PixelRect PixelRect::Within(const PixelRect& other) const {
  const int left = std::max(x, other.x);
  const int top = std::max(y, other.y);
  return {left, top, std::min(Right(), other.Right()) - left, std::min(Bottom(), other.Bottom()) - top};
}

Bitmap Bitmap::Decode(std::string_view bytes) {
  const Surface decoded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), bytes.size()), true));
  const Surface surface(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
  if (!surface) throw std::runtime_error(fmt::format("not a picture: {}", SDL_GetError()));

  // Rows of 32-bit pixels have no padding.
  const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
  return {{surface->w, surface->h}, {pixels, pixels + surface->w * surface->h}};
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
  const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), size.x, size.y, 32,
                                                           size.x * sizeof(uint32_t), SDL_PIXELFORMAT_ARGB8888));
  if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), SDL_GetError()));
  }
}

}  // namespace Engine
