// Pictures in memory, and the files they come from and go to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace Engine {

// Any number gives one that can be added to others without overflow.
int NearestPixel(float coordinate);

// From the top left corner, y down.
struct PixelRect {
  // Each edge goes to its nearest pixel, so that rectangles which touch still do.
  static PixelRect Between(Vec2 topLeft, Vec2 bottomRight);

  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  PixelRect Within(const PixelRect& other) const;
  bool operator==(const PixelRect&) const = default;
};

struct Bitmap {
  // In pixels. Shipped pictures are far smaller; a larger one is refused before it costs its memory.
  static constexpr int kLongestSide = 4096;
  // A picture that declares more pixels takes longer to decode than a frame can wait: on a slow machine twice the
  // screen's pixels take some 60 ms. Every shipped picture has half as many at most.
  static constexpr int64_t kMostPixelsInFrame = 2 * kScreenWidth * kScreenHeight;

  // Reads the bytes of a PNG, JPEG or SVG file. Throws when they are none of these, and, before decoding anything,
  // when their header declares no size or a side longer than `kLongestSide`.
  static Bitmap Decode(std::string_view bytes);
  // The size that the header declares, in whole pixels, checked as `Decode` checks it, without decoding.
  static IntVec2 DeclaredSize(std::string_view bytes);

  void SavePng(const std::filesystem::path& file) const;
  uint32_t At(int x, int y) const { return pixels.at(y * size.x + x); }
  // Whether no pixel lets anything behind show through.
  bool IsOpaque() const;

  IntVec2 size{0, 0};
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, not premultiplied, row by row from the top.
};

}  // namespace Engine
